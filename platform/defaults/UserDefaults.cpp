/*
 * Stores small settings in an INI file through QSettings, after restricting the file and its
 * folder to the user. Reads convert the stored value and give none when it does not fit. Each
 * change is written out at once, and the same sync takes in what other programs have stored.
 */
#include "platform/defaults/UserDefaults.h"

#include "platform/bundle/Bundle.h"
#include "platform/bundle/UserFolders.h"
#include "platform/log/Logger.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The file holds the focus hint, which tells what the user is up to. QSettings would make both readable by all, and
/// it keeps the mode of a file that exists.
void keepPrivate(const QString &path) {
    const QString folderPath = QFileInfo(path).path();
    // Folders further up are made with the usual mode; only the last one is restricted.
    QDir().mkpath(QFileInfo(folderPath).path());
    const QByteArray folder = QFile::encodeName(folderPath);
    // The mode given to mkdir affects only a new folder, so one that exists is narrowed with
    // chmod.
    if (mkdir(folder.constData(), S_IRWXU) != 0 && errno == EEXIST)
        chmod(folder.constData(), S_IRWXU);
    const QByteArray file = QFile::encodeName(path);
    // Without O_TRUNC the settings in an existing file survive. The mode here counts only on
    // creation, hence the fchmod below.
    if (const int descriptor = open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        descriptor >= 0) {
        fchmod(descriptor, S_IRUSR | S_IWUSR);
        close(descriptor);
    }
}

} // namespace

// The comma expression makes keepPrivate run before QSettings is constructed, so QSettings finds a
// file that is already private and keeps its mode.
UserDefaults::UserDefaults(const QString &path) : m_settings((keepPrivate(path), path), QSettings::IniFormat) {}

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
    // Going through text treats a value read from the file and a bool set in this process alike:
    // both give "true".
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
    // A missing key gives an invalid variant, and text with an unquoted comma in the file is read
    // as a list; neither counts as a string.
    return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

void UserDefaults::set(const QString &key, const QVariant &value) {
    if (value.isValid())
        m_settings.setValue(key, value);
    else
        m_settings.remove(key);
    // Without this, QSettings would write later, from the event loop, and the status below would
    // not yet tell of a failure.
    m_settings.sync();
    if (m_settings.status() == QSettings::AccessError)
        applicationLogger.error("failed to write the settings to %{public}s", m_settings.fileName());
}

void UserDefaults::synchronize() {
    m_settings.sync();
}
