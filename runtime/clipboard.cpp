// The clipboard, written as UTF-16 so that every program pastes the text
// right whatever its code page.
#include <cstring>
#include <string>

#include "runtime/instances.h"
#include "runtime/window_runtime.h"
#include "win/global_memory.h"
#include "win/text.h"

namespace WindowRuntime {

namespace {

// Another program that holds the clipboard open (a clipboard manager reading
// what was just copied, a remote desktop syncing it) mostly lets it go within
// a second: a copy tries for about that long before it gives up.
constexpr int kCopyTries = 10;
constexpr DWORD kCopyTryPauseMilliseconds = 100;

bool OpenClipboardWithin(HWND owner, int tries) {
    for (int i = 0; i < tries; ++i) {
        if (i) Sleep(kCopyTryPauseMilliseconds);
        if (OpenClipboard(owner)) return true;
    }
    return false;
}

// Open for one scope.
class OpenClipboardScope {
  public:
    explicit OpenClipboardScope(HWND owner, int tries = 1)
        : open_(OpenClipboardWithin(owner, tries)) {}
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

  private:
    bool open_;
};

}  // namespace

bool CopyTextToClipboard(const FormDescription& owner, std::string_view text) {
    Detail::FormInstance* form = Detail::FindForm(&owner);
    if (!form) return false;
    const std::wstring wide = win::Utf8ToUtf16(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    win::GlobalBlock block = win::GlobalBlock::Allocate(GMEM_MOVEABLE, bytes);
    if (!block) return false;
    {
        const win::GlobalLockGuard lock(block.Get());
        if (!lock.Data()) return false;
        std::memcpy(lock.Data(), wide.c_str(), bytes);
    }
    const OpenClipboardScope clipboard(form->hwnd, kCopyTries);
    if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_UNICODETEXT, block.Get())) return false;
    // The clipboard owns the block now.
    block.Detach();
    return true;
}

std::wstring ReadClipboardText() {
    const OpenClipboardScope clipboard(nullptr);
    if (!clipboard.IsOpen()) return {};
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const win::GlobalLockGuard lock(data);
    if (!lock.Data()) return {};
    const auto* units = static_cast<const wchar_t*>(lock.Data());
    return std::wstring(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t)));
}

}  // namespace WindowRuntime
