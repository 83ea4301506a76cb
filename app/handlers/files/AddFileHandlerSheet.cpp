/*
 * Offers two ways to add a file type: a typed extension with a confirm button, or a one-click
 * choice among common types that are not handled yet. Both end in the same template, which adds
 * the type, keeps the handler it got and accepts the sheet. When adding fails, an alert shows and
 * the sheet is not accepted.
 */
#include "app/handlers/files/AddFileHandlerSheet.h"

#include "app/store/PersistentService.h"
#include "core/application/ApplicationError.h"
#include "platform/text/Localized.h"
#include "ui/sheet/SaveFailure.h"
#include "ui/theme/Alerts.h"

namespace {

struct CommonType {
    QString displayName;
    QString iconSystemName;
    ContentType utType;
};

} // namespace

AddFileHandlerSheet::AddFileHandlerSheet(QWidget *parent, ObjectContext &objects, NadrixFileGroupHandler *toGroup)
    : Sheet(parent, "addFileTypeSheet", localized("Add File Type"), {420, 0}), m_objects(objects), m_toGroup(toGroup) {
    //: Text field for a filename extension (e.g. md) in the Add File Type sheet. Not a browser extension.
    const QString title = localizedByKey("AddFileHandler.FilenameExtension", "Extension");
    form().section(localized("By extension")).text("fileExtension", title, m_fileExtension);
    addCommonTypes();

    addCancel();
    // An extension of nothing but spaces counts as empty, so "  " leaves the button disabled and
    // "md" enables it.
    enableWhen(addConfirm(localized("Add"), [this] { add(m_fileExtension()); }),
               {m_fileExtension, [this] { return !m_fileExtension().trimmed().isEmpty(); }});
}

void AddFileHandlerSheet::addCommonTypes() {
    QList<CommonType> types{{localized("Folder"), "folder", ContentType::folder()},
                            {localized("Unix executable"), "terminal", ContentType::unixExecutable()}};
    // Types that already have a handler are not offered. When both are taken, the section is left
    // out together with its heading.
    types.removeIf([this](const CommonType &type) { return isHandled(m_objects, type.utType); });
    if (types.isEmpty())
        return;
    Section &common = form().section(localized("Common types"));
    for (const CommonType &type : types) {
        common.choice("type." + type.utType.identifier(), type.displayName, type.iconSystemName, type.utType.mimeType(),
                      [this, type] { add(type.utType); });
    }
}

template <typename Type>
void AddFileHandlerSheet::add(const Type &typeOrExtension) {
    try {
        // Set before accept(), which emits accepted: a listener reads addedHandler() right then.
        m_added = addFileType(m_objects, typeOrExtension, m_toGroup);
        accept();
    } catch (const ApplicationError &refusal) {
        // Caught first, so that a refusal shows its own message and not the general one about
        // saving.
        showErrorAlert(this, refusal);
    } catch (const std::exception &error) {
        const FailureReport failure{PersistentService::logger, "Failed to save. %{public}s",
                                    //: Error alert when adding a file handler fails
                                    localized("Failed to save the file handler.")};
        failure.show(this, error);
    }
}
