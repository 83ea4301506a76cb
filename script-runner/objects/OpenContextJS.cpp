/*
 * Presents a rule to scripts as a tree of native objects: the links, the source application, the
 * candidate applications and the modifier keys. Facts are read from the rule at each access, and
 * an application's visibility is written straight into it. Links take another path: each is held
 * in an object of its own, which the script edits, and they reach the rule only when writeBack()
 * is called after the run.
 */
#include "script-runner/objects/OpenContextJS.h"

#include "script-runner/objects/URLJS.h"

namespace {

/// An object that shows fields of one of the task's records.
template <typename Record>
class RecordJS : public NativeObject {
public:
    explicit RecordJS(Record &record) : record(record) {}

    const NativeClass &nativeClass() const override;

    // A reference into the rule, not a copy. The lists that hold these records must not grow or
    // shrink while a script can reach them, or it would dangle.
    Record &record;

private:
    template <typename Field>
    static NativeClass::Function read(Field field) {
        // `field` may be a pointer to a data member or a callable that takes the record, as
        // std::invoke accepts both. The lambda returns by value, so the script gets a snapshot of
        // the field.
        return exported<RecordJS>([field](RecordJS &self) { return std::invoke(field, self.record); });
    }
};

using OpenContextSourceAppJS = RecordJS<TrindleTaskRuleSourceApp>;
using OpenContextAppJS = RecordJS<TrindleTaskRuleApp>;
using OpenContextModifiersJS = RecordJS<TrindleTaskRule>;

template <>
const NativeClass &OpenContextSourceAppJS::nativeClass() const {
    static const NativeClass members{.name = "source application",
                                     .properties = {
                                         {"path", read(&TrindleTaskRuleSourceApp::path)},
                                         {"isShareMenu", read(&TrindleTaskRuleSourceApp::isShareMenu)},
                                     }};
    return members;
}

template <>
const NativeClass &OpenContextAppJS::nativeClass() const {
    using App = TrindleTaskRuleApp;
    // Goes by truthiness, so assigning `undefined` or 0 hides the application just as `false`
    // does.
    const auto setVisible = [](RecordJS &app, const NativeArguments &value) { app.record.visible = value.isTruthy(); };
    static const NativeClass members{.name = "candidate application",
                                     .properties = {
                                         {"name", read(&App::name)},
                                         {"running", read(&App::running)},
                                         {"bundleIdentifier", read(&App::bundleIdentifier)},
                                         {"profile", read([](const App &app) { return orUndefined(app.profile); })},
                                         {"privateMode", read(&App::privateMode)},
                                         {"visible", read(&App::visible), exported<RecordJS>(setVisible)},
                                     }};
    return members;
}

template <>
const NativeClass &OpenContextModifiersJS::nativeClass() const {
    // A key whose state the task leaves out reads as false, so scripts never see `undefined` here.
    const auto isPressed = [](std::optional<bool> TrindleTaskRule::*key) {
        return read([key](const TrindleTaskRule &rule) { return (rule.*key).value_or(false); });
    };
    static const NativeClass members{.name = "modifier keys",
                                     .properties = {
                                         {"shift", isPressed(&TrindleTaskRule::shiftPressed)},
                                         {"option", isPressed(&TrindleTaskRule::optionPressed)},
                                         {"command", isPressed(&TrindleTaskRule::commandPressed)},
                                         {"function", isPressed(&TrindleTaskRule::functionPressed)},
                                     }};
    return members;
}

} // namespace

OpenContextJS::OpenContextJS(TrindleTaskRule &ctx)
    : m_ctx(ctx),
      m_sourceApp(std::make_shared<OpenContextSourceAppJS>(ctx.sourceApp)),
      m_modifiers(std::make_shared<OpenContextModifiersJS>(ctx)) {
    // One object per link in the same order, even for equal links, because writeBack() matches
    // them by index.
    for (const QString &text : ctx.urls)
        m_urls.append(std::make_shared<URLJS>(text));
    for (TrindleTaskRuleApp &app : ctx.apps)
        m_apps.append(std::make_shared<OpenContextAppJS>(app));
}

const NativeClass &OpenContextJS::nativeClass() const {
    using Self = OpenContextJS;
    const auto fact = [](auto field) { return exported<Self>([field](Self &self) { return self.m_ctx.*field; }); };
    // The members that name a list build a new JavaScript array at each call, around the same
    // element objects. Adding to or sorting the result of `getURLs()` thus changes nothing in the
    // rule, while editing one of its links does.
    static const NativeClass members{.name = "ctx",
                                     .properties = {{"url", exported<Self>(&Self::url)}},
                                     .methods = {
                                         {"getURLs", exported<Self>(&Self::m_urls)},
                                         {"getSourceApp", exported<Self>(&Self::m_sourceApp)},
                                         {"getApps", exported<Self>(&Self::m_apps)},
                                         {"isForPrinting", fact(&TrindleTaskRule::isForPrinting)},
                                         {"isShareMenu", fact(&TrindleTaskRule::isShareMenu)},
                                         {"isHandoff", fact(&TrindleTaskRule::isHandoff)},
                                         {"getModifiers", exported<Self>(&Self::m_modifiers)},
                                         {"getFocusHint", fact(&TrindleTaskRule::focusHint)},
                                     }};
    return members;
}

NativeValue OpenContextJS::url() const {
    // Without links, `url` is still an object, so a script can read its parts without a check. A
    // new one is made for each read and is not in `m_urls`, so what a script assigns to it is
    // lost.
    if (m_urls.isEmpty())
        return TemporaryObject{std::make_shared<URLJS>(QString())};
    return m_urls.first();
}

void OpenContextJS::writeBack() {
    for (qsizetype index = 0; index < m_urls.size(); ++index) {
        // The cast holds because the constructor puts nothing but `URLJS` objects in this list. If
        // the second of three links has become invalid, the first and third are still updated.
        if (const auto url = static_cast<const URLJS &>(*m_urls[index]).url())
            m_ctx.urls[index] = url->absoluteString();
    }
}
