#pragma once

#include <QStringList>

#include <optional>

// The records that Nadrix and the script runner exchange as JSON. Keys equal the member names; an absent value is
// left out. Decoding throws an Error for a missing required key or a value of the wrong type.

struct TrindleTaskApp {
    QString url;

    bool operator==(const TrindleTaskApp &) const = default;
};

struct TrindleTaskRuleApp {
    QString name;
    bool running = false;
    QString bundleIdentifier;
    std::optional<QString> profile;
    bool privateMode = false;
    bool visible = false;

    bool operator==(const TrindleTaskRuleApp &) const = default;
};

struct TrindleTaskRuleSourceApp {
    QString path;
    bool isShareMenu = false;

    bool operator==(const TrindleTaskRuleSourceApp &) const = default;
};

struct TrindleTaskRule {
    QStringList urls;
    QList<TrindleTaskRuleApp> apps;
    TrindleTaskRuleSourceApp sourceApp;
    std::optional<bool> shiftPressed, commandPressed, optionPressed, functionPressed, controlPressed;
    bool isForPrinting = false;
    bool isShareMenu = false;
    bool isHandoff = false;
    QString focusHint;

    bool operator==(const TrindleTaskRule &) const = default;
};

struct TrindleTask {
    QString script;
    std::optional<TrindleTaskApp> taskApp;
    std::optional<TrindleTaskRule> taskRule;

    QByteArray encode() const;
    static TrindleTask decode(const QByteArray &json);

    bool operator==(const TrindleTask &) const = default;
};

struct TrindleTaskResult {
    std::optional<TrindleTaskApp> taskApp;
    std::optional<TrindleTaskRule> taskRule;
    QString consoleLog;

    QByteArray encode() const;
    static TrindleTaskResult decode(const QByteArray &json);
};
