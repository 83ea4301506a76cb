// The least that any program pays for running a script.

#include <JavaScriptCore/JavaScript.h>

int main() {
    const JSGlobalContextRef context = JSGlobalContextCreate(nullptr);
    return JSEvaluateScript(context, JSStringCreateWithUTF8CString("1 + 1"), nullptr, nullptr, 1, nullptr) ? 0 : 1;
}
