/*
 * Looks up texts in the installed Qt catalogues and fills them so that each inserted text keeps
 * its own direction. The translators are children of the application object, where
 * interfaceLanguage() finds them again, so that object must exist first.
 */
#include "platform/text/Localized.h"

#include "platform/text/Direction.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

QString translated(const char *text) {
    return QCoreApplication::translate("", text);
}

const FormatRenderer &directionIsolatingRenderer() {
    static const FormatRenderer render = [](const FormatArgument &argument, QStringView) {
        return argument.isNumber ? argument.text : directionIsolated(argument.text);
    };
    return render;
}

QString localizedByKey(const char *key, const char *text) {
    return QCoreApplication::translate("", text, key);
}

void installTranslations(const QString &folder) {
    // Qt asks the translator installed last first, so the user's language has to follow English,
    // which then fills its gaps.
    for (const QLocale &locale : {QLocale(QLocale::English), QLocale()}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(locale, "nadrix", "_", folder))
            QCoreApplication::installTranslator(translator);
    }
}

// The last translator with a language wins, in the order they were created. One whose catalogue
// did not load is still a child, but has no language and is passed over.
QString interfaceLanguage() {
    QString language = "en";
    for (const QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        if (!translator->language().isEmpty())
            language = translator->language();
    }
    return language;
}
