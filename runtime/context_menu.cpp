// A form's right-click menu: built for the one showing, where it was asked
// for, and the chosen entry's handler run after the menu has gone.
#include <windowsx.h>

#include "runtime/instances.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace WindowRuntime {

namespace {

class PopupMenu {
  public:
    PopupMenu() : menu_(CreatePopupMenu()) {}
    ~PopupMenu() {
        if (menu_) DestroyMenu(menu_);
    }
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;
    HMENU Get() const { return menu_; }

  private:
    HMENU menu_;
};

// Command 0 is TrackPopupMenu's "nothing chosen".
constexpr UINT kFirstCommand = 1;

RECT WindowRect(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

POINT Middle(const RECT& rect) {
    return POINT{rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
}

}  // namespace

namespace Detail {

// The keyboard's menu (Shift+F10, the menu key) comes with (-1, -1), not a
// point: the pointer may be anywhere on the screen, far from the window the
// player is working in. It opens over the focused control, or the form's
// middle where no control of the form has the focus.
POINT ContextMenuPlace(const FormInstance& form, LPARAM lParam) {
    if (lParam != -1) return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    HWND focus = GetFocus();
    if (focus && focus != form.hwnd && GetAncestor(focus, GA_ROOT) == form.hwnd &&
        IsWindowVisible(focus))
        return Middle(WindowRect(focus));
    return Middle(WindowRect(form.hwnd));
}

}  // namespace Detail

void ShowContextMenu(const FormDescription& form, std::span<const MenuEntry> entries) {
    Detail::FormInstance* instance = Detail::FindForm(&form);
    if (!instance || entries.empty()) return;
    // Asked for otherwise than by WM_CONTEXTMENU, it opens at the pointer.
    POINT at{};
    if (instance->menuAt)
        at = *instance->menuAt;
    else
        GetCursorPos(&at);
    Detail::S().lastMenuAt = at;
    int chosen = -1;
    if (Detail::S().menuHook) {
        std::vector<std::string> texts;
        for (const MenuEntry& entry : entries) texts.emplace_back(entry.text);
        chosen = Detail::S().menuHook(texts);
    } else {
        const PopupMenu menu;
        if (!menu.Get()) return;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            AppendMenuW(menu.Get(), MF_STRING, kFirstCommand + i,
                        win::Utf8ToUtf16(entries[i].text).c_str());
        }
        // The form must be in front for the menu to close when the player
        // clicks elsewhere.
        SetForegroundWindow(instance->hwnd);
        const UINT command = TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y,
                                            0, instance->hwnd, nullptr);
        chosen = static_cast<int>(command) - static_cast<int>(kFirstCommand);
    }
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < entries.size()) {
        Detail::CallHandler(entries[chosen].handler);
    }
}

}  // namespace WindowRuntime
