// What the run time offers the program beyond its windows: message boxes,
// the program's directory, files, the browser.
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <string>

#include "runtime/instances.h"
#include "runtime/window_runtime.h"
#include "win/program_path.h"
#include "win/text.h"

namespace WindowRuntime {

// A test hook, when set, answers in place of the box. The active window becomes the owner only
// when it is one of the run time's forms. With no owner the box is task-modal instead, so the
// thread's windows still wait on it. The return value is the button MessageBoxW reports.
int ShowMessage(std::string_view text, int flags, std::string_view caption) {
    auto& state = Detail::S();
    if (state.messageHook) return state.messageHook(std::string(text), flags, std::string(caption));
    HWND owner = GetActiveWindow();
    if (owner && !Detail::FormOfWindow(owner)) owner = nullptr;
    const UINT type = static_cast<UINT>(flags) | (owner ? 0u : MB_TASKMODAL);
    return MessageBoxW(owner, win::Utf8ToUtf16(text).c_str(), win::Utf8ToUtf16(caption).c_str(),
                       type);
}

void ShowErrorMessage(std::string_view text) {
    // Fixed caption with an error icon and a single OK button; the answer is not used.
    ShowMessage(text, MB_ICONERROR | MB_OK, "错误");
}

std::string GetRunDirectory() {
    return win::Utf16ToUtf8(win::ProgramDirectory());
}

// Any attributes at all count as existing, so directories do too. A path that cannot be queried,
// for example one without access, counts as missing.
bool FileExists(std::string_view path) {
    return GetFileAttributesW(win::Utf8ToUtf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The hook, when set, takes the address instead of the shell. Otherwise the address is handed to
// the shell's "open" verb and its result is ignored.
void OpenInBrowser(std::string_view address) {
    if (auto& hook = Detail::S().browserHook) {
        hook(std::string(address));
        return;
    }
    ShellExecuteW(nullptr, L"open", win::Utf8ToUtf16(address).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

}  // namespace WindowRuntime
