#pragma once

#include "core/store/Attribute.h"

/// One routed link or file. It belongs to no context: HistoryStore reads and writes it.
class NadrixHistoryItem : public StoredObject {
public:
    static constexpr std::string_view table = "NadrixHistoryItem";

    NadrixHistoryItem() : StoredObject(Entity::of<NadrixHistoryItem>()) {}

    /// Setting it also sets `urlRepresentation`.
    Attribute<std::optional<URL>> url{this, "url"};
    Attribute<QString> urlRepresentation{this, "urlRepresentation"};
    /// The shortened link that `url` was resolved from, if any.
    Attribute<QString> originalUrlRepresentation{this, "originalUrlRepresentation"};
    /// For a file, its path.
    Attribute<QByteArray> urlBookmarkData{this, "urlBookmarkData"};
    /// Setting it also sets `day`.
    Attribute<QDateTime> timestamp{this, "timestamp"};
    /// "yyyy-MM-dd", in the time zone of the recording.
    Attribute<QString> day{this, "day"};

    /// "auto", "userPicked", "cancelled", or empty while undecided.
    Attribute<QString> launchKind{this, "launchKind"};
    Attribute<QString> targetAppName{this, "targetAppName"};
    Attribute<QString> targetAppBundleId{this, "targetAppBundleId"};
    Attribute<QString> ruleName{this, "ruleName"};
    /// Why the link was not opened, as the alert said it; empty when it was, or while undecided.
    Attribute<QString> launchFailure{this, "launchFailure"};
    /// The link as the application received it, when scripts or the entry's rewrite changed it; else empty.
    Attribute<QString> sentUrlRepresentation{this, "sentUrlRepresentation"};

    Attribute<QString> sourceApp{this, "sourceApp"};
    Attribute<bool> controlPressed{this, "controlPressed"};
    Attribute<bool> optionPressed{this, "optionPressed"};
    Attribute<bool> shiftPressed{this, "shiftPressed"};
    Attribute<bool> commandPressed{this, "commandPressed"};
    Attribute<bool> functionPressed{this, "functionPressed"};
    Attribute<bool> isShareMenu{this, "isShareMenu"};
    Attribute<bool> isHandoff{this, "isHandoff"};
    Attribute<bool> isForPrinting{this, "isForPrinting"};
    Attribute<QString> browserExtensionType{this, "browserExtensionType"};
    Attribute<QString> focusHint{this, "focusHint"};

    /// `urlRepresentation` as foldedForSearch() gives it; empty for plain ASCII, whose case SQL's LIKE ignores itself.
    Attribute<QString> searchText{this, "searchText"};

    bool isFile() const { return url() && url()->isFileURL(); }
    /// "HH:mm:ss" in the current time zone.
    static QString timestampTime(const QDateTime &timestamp);

    /// Without letter case and accents.
    static QString foldedForSearch(const QString &text);

protected:
    void attributeChanged(const AttributeBase &attribute) override;
};

using HistoryItemPtr = std::shared_ptr<NadrixHistoryItem>;
