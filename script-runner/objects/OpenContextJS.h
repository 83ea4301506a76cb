#pragma once

#include "core/script/TrindleTask.h"
#include "script-runner/bridge/NativeObject.h"

/// The global `ctx`: an open request as clean-up and rule scripts see it.
class OpenContextJS : public NativeObject {
public:
    /// The rule must outlive the script. An application's `visible` is written to it at once.
    explicit OpenContextJS(TrindleTaskRule &ctx);

    const NativeClass &nativeClass() const override;

    /// Copies the links into the rule. One whose parts form no URL keeps its text.
    void writeBack();

private:
    NativeValue url() const;

    TrindleTaskRule &m_ctx;
    QList<NativePointer> m_urls, m_apps;
    NativePointer m_sourceApp, m_modifiers;
};
