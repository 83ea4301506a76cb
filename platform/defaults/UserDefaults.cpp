#include "platform/defaults/UserDefaults.h"

#include "platform/bundle/Bundle.h"
#include "platform/bundle/UserFolders.h"
#include "platform/log/Logger.h"

UserDefaults::UserDefaults(const QString &path) : m_settings(path, QSettings::IniFormat) {}

UserDefaults &UserDefaults::standard() {
    static UserDefaults defaults(UserFolders::config() + '/' + Bundle::identifier() + "/defaults.ini");
    return defaults;
}

QString UserDefaults::problem() const {
    // The file is parsed only once its keys are asked for.
    m_settings.allKeys();
    if (m_settings.status() == QSettings::NoError)
        return {};
    return m_settings.fileName() +
           (m_settings.status() == QSettings::FormatError ? " is damaged" : " is not accessible");
}

bool UserDefaults::contains(const QString &key) const {
    return m_settings.contains(key);
}

std::optional<bool> UserDefaults::boolean(const QString &key) const {
    const QString text = m_settings.value(key).toString();
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

std::optional<int> UserDefaults::integer(const QString &key) const {
    bool isNumber = false;
    const int number = m_settings.value(key).toString().toInt(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

std::optional<QString> UserDefaults::string(const QString &key) const {
    const QVariant value = m_settings.value(key);
    return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

void UserDefaults::set(const QString &key, const QVariant &value) {
    if (value.isValid())
        m_settings.setValue(key, value);
    else
        m_settings.remove(key);
    m_settings.sync();
    if (m_settings.status() == QSettings::AccessError)
        applicationLogger.error("failed to write the settings to %{public}s", m_settings.fileName());
}

void UserDefaults::synchronize() {
    m_settings.sync();
}
