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

// Open for one scope; another program may hold the clipboard for a moment.
class OpenClipboardScope {
  public:
    explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != 0) {}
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
    const std::wstring wide = win::AnsiToUtf16(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    win::GlobalBlock block = win::GlobalBlock::Allocate(GMEM_MOVEABLE, bytes);
    if (!block) return false;
    {
        const win::GlobalLockGuard lock(block.Get());
        if (!lock.Data()) return false;
        std::memcpy(lock.Data(), wide.c_str(), bytes);
    }
    const OpenClipboardScope clipboard(form->hwnd);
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
