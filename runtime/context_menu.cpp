// A form's right-click menu: built for the one showing, at the pointer, and
// the chosen entry's handler run after the menu has gone.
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

}  // namespace

void ShowContextMenu(const FormDescription& form, std::span<const MenuEntry> entries) {
    Detail::FormInstance* instance = Detail::FindForm(&form);
    if (!instance || entries.empty()) return;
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
        POINT at{};
        GetCursorPos(&at);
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
