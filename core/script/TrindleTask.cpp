/*
 * Turns tasks and their results into compact JSON and back. Both records go through one pair of
 * templates, which handle the shared application and rule parts and take the key of the differing
 * text as an argument. Below them, the helpers for applications and rules come in pairs that must
 * agree on their keys: a required key that only the reading side knows makes decoding throw.
 */
#include "core/script/TrindleTask.h"

#include "platform/text/JsonReader.h"

#include <QJsonDocument>

namespace {

// One table serves both encodeRule() and decodeRule(), so a modifier added here is written and
// read under the same key.
constexpr std::pair<const char *, std::optional<bool> TrindleTaskRule::*> modifierKeys[] = {
    {"shiftPressed", &TrindleTaskRule::shiftPressed},     {"commandPressed", &TrindleTaskRule::commandPressed},
    {"optionPressed", &TrindleTaskRule::optionPressed},   {"functionPressed", &TrindleTaskRule::functionPressed},
    {"controlPressed", &TrindleTaskRule::controlPressed},
};

QJsonObject encodeApp(const TrindleTaskRuleApp &app) {
    QJsonObject object{{"name", app.name},
                       {"running", app.running},
                       {"bundleIdentifier", app.bundleIdentifier},
                       {"privateMode", app.privateMode},
                       {"visible", app.visible}};
    // Tests for presence, not content: an empty profile text is still written, and only an absent
    // one leaves out the key.
    if (app.profile)
        object["profile"] = *app.profile;
    return object;
}

// The initialisers must keep the order in which TrindleTaskRuleApp declares its members, or this
// does not compile.
TrindleTaskRuleApp decodeApp(const JsonReader &reader) {
    return {.name = reader.required<QString>("name"),
            .running = reader.required<bool>("running"),
            .bundleIdentifier = reader.required<QString>("bundleIdentifier"),
            .profile = reader.optional<QString>("profile"),
            .privateMode = reader.required<bool>("privateMode"),
            .visible = reader.required<bool>("visible")};
}

QJsonObject encodeRule(const TrindleTaskRule &rule) {
    QJsonArray apps;
    for (const TrindleTaskRuleApp &app : rule.apps)
        apps.append(encodeApp(app));
    QJsonObject object{
        {"urls", QJsonArray::fromStringList(rule.urls)},
        {"apps", apps},
        {"sourceApp", QJsonObject{{"path", rule.sourceApp.path}, {"isShareMenu", rule.sourceApp.isShareMenu}}},
        {"isForPrinting", rule.isForPrinting},
        {"isShareMenu", rule.isShareMenu},
        {"isHandoff", rule.isHandoff},
        {"focusHint", rule.focusHint}};
    for (const auto &[key, member] : modifierKeys) {
        // Asks whether the optional holds a value, not whether that value is true: false is
        // written as false, and an unset flag gets no key.
        if (rule.*member)
            object[key] = *(rule.*member);
    }
    return object;
}

TrindleTaskRule decodeRule(const JsonReader &reader) {
    // The nested object needs a reader of its own, because `isShareMenu` occurs both in it and in
    // the rule itself, and the two values are kept apart.
    const JsonReader source(reader.required<QJsonObject>("sourceApp"));
    TrindleTaskRule rule;
    rule.urls = reader.required<QStringList>("urls");
    for (const QJsonValue app : reader.required<QJsonArray>("apps"))
        rule.apps.append(decodeApp(JsonReader(app)));
    rule.sourceApp.path = source.required<QString>("path");
    rule.sourceApp.isShareMenu = source.required<bool>("isShareMenu");
    // A missing key leaves the flag unset, which is not the same as false.
    for (const auto &[key, member] : modifierKeys)
        rule.*member = reader.optional<bool>(key);
    rule.isForPrinting = reader.required<bool>("isForPrinting");
    rule.isShareMenu = reader.required<bool>("isShareMenu");
    rule.isHandoff = reader.required<bool>("isHandoff");
    rule.focusHint = reader.required<QString>("focusHint");
    return rule;
}

// A task and its result differ only in their one text.

template <typename Record>
QByteArray encodeRecord(const Record &record, const char *textKey, const QString &text) {
    // Written even when empty, because decodeRecord() requires the key. A task with only the
    // script "x" becomes {"script":"x"}.
    QJsonObject object{{textKey, text}};
    if (record.taskApp)
        object["taskApp"] = QJsonObject{{"url", record.taskApp->url}};
    if (record.taskRule)
        object["taskRule"] = encodeRule(*record.taskRule);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// `text` names the member that receives the value under `textKey`. A failure in any part throws,
// so no half-filled record is returned.
template <typename Record>
Record decodeRecord(const QByteArray &json, const char *textKey, QString Record::*text) {
    const JsonReader reader(JsonReader::parse(json));
    Record record;
    record.*text = reader.required<QString>(textKey);
    // The part may be absent, but once present it must be complete: "taskApp":{} throws for want
    // of "url".
    if (const auto app = reader.optional<QJsonObject>("taskApp"))
        record.taskApp = TrindleTaskApp{JsonReader(*app).required<QString>("url")};
    if (const auto rule = reader.optional<QJsonObject>("taskRule"))
        record.taskRule = decodeRule(JsonReader(*rule));
    return record;
}

} // namespace

QByteArray TrindleTask::encode() const {
    return encodeRecord(*this, "script", script);
}

TrindleTask TrindleTask::decode(const QByteArray &json) {
    return decodeRecord(json, "script", &TrindleTask::script);
}

QByteArray TrindleTaskResult::encode() const {
    return encodeRecord(*this, "consoleLog", consoleLog);
}

TrindleTaskResult TrindleTaskResult::decode(const QByteArray &json) {
    // The JSON of a task does not pass as a result: it has "script" but lacks the required
    // "consoleLog".
    return decodeRecord(json, "consoleLog", &TrindleTaskResult::consoleLog);
}
