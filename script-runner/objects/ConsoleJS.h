#pragma once

#include "script-runner/bridge/NativeObject.h"

/// The global `console`.
class ConsoleJS : public NativeObject {
public:
    const NativeClass &nativeClass() const override;

    /// What was logged, without line breaks at its ends.
    QString text() const;

private:
    void log(const NativeArguments &arguments);

    QString m_result;
};
