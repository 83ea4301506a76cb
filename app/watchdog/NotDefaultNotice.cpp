#include "app/watchdog/NotDefaultNotice.h"

#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "platform/text/Localized.h"

namespace {

NotificationRequest texts(const NadrixHandler &handler) {
    if (handler.isBrowserHandler()) {
        return {//: Notification title when another app took over web links.
                localized("Nadrix is not set as default browser"),
                //: Notification body when another app took over web links.
                localized("If you want to continue to use Nadrix to open web links, make it the default application.")};
    }
    if (handler.isMailHandler()) {
        return {
            //: Notification title when another app took over mailto links.
            localized("Nadrix is not set as default mail client"),
            //: Notification body when another app took over mailto links. Keep 'mailto' as is.
            localized("If you want to continue to use Nadrix to open mailto links, make it the default application.")};
    }
    if (handler.isTelHandler()) {
        return {//: Notification title when another app took over tel: (phone call) links.
                localized("Nadrix is not set as default tel client"),
                //: Notification body when another app took over tel: (phone call) links. Keep 'tel' as is.
                localized("If you want to continue to use Nadrix to open tel links, make it the default application.")};
    }
    if (const auto *file = dynamic_cast<const NadrixFileHandler *>(&handler)) {
        const QString type = file->isExtensionBased() ? file->filenameExtension() : file->displayName();
        return {//: Notification title when another app took over a file type. %@ is a file extension, e.g. pdf.
                localized("Nadrix is not set as default app for %@ files", type),
                //: Notification body when another app took over a file type. %@ is a file extension, e.g. pdf.
                localized("If you want to continue to use Nadrix to open %@ files, make it the default application.",
                          type)};
    }
    if (const auto *group = dynamic_cast<const NadrixFileGroupHandler *>(&handler)) {
        return {
            //: Notification title when another app took over file types from a user-defined group. %@ is the group
            //: name.
            localized("Nadrix is not set as default app for some extensions in group %@", group->name()),
            //: Notification body when another app took over file types from a user-defined group. %@ is the group name.
            localized(
                "If you want to continue to use Nadrix to open some file types in the group %@, make it the default application.",
                group->name())};
    }
    const QString scheme = dynamic_cast<const NadrixSchemeHandler &>(handler).scheme();
    return {
        //: Notification title when another app took over a URL scheme. %@ is the scheme, e.g. ssh.
        localized("Nadrix is not set as default app for %@ links", scheme),
        //: Notification body when another app took over a URL scheme. %@ is the scheme, e.g. ssh.
        localized("If you want to continue to use Nadrix to open %@ links, make it the default application.", scheme)};
}

} // namespace

NotificationRequest notDefaultNotice(const NadrixHandler &handler) {
    NotificationRequest request = texts(handler);
    //: Notification action button that makes Nadrix the default app again.
    request.actions.append({fixItAction, localized("Fix it")});
    //: Notification action button that dismisses the not-default-app warning.
    request.actions.append({"Ignore", localized("Ignore")});
    request.userInfo = handler.uriRepresentation();
    return request;
}
