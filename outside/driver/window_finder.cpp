/*
 * Reads and works the windows of any process through Win32. The enumeration callbacks fill a
 * vector that travels through LPARAM. Text and class names are read into fixed buffers and
 * returned as UTF-8, and button clicks are posted.
 */
#include "outside/driver/window_finder.h"

#include <iterator>

#include "win/text.h"

namespace WindowFinder {

std::string TextOf(HWND hwnd) {
    wchar_t text[1024] = {};
    DWORD_PTR result = 0;
    // SMTO_ABORTIFHUNG with a two-second limit keeps a hung window from blocking the caller; the
    // buffer then stays zeroed and the result is empty.
    SendMessageTimeoutW(hwnd, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, &result);
    return win::Utf16ToUtf8(text);
}

std::string ClassOf(HWND hwnd) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
    return win::Utf16ToUtf8(name);
}

namespace {

struct Search {
    DWORD pid;
    std::vector<TopLevel> found;
};

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM lParam) {
    auto* s = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    // A pid of 0 keeps every window.
    if (s->pid && owner != s->pid) return TRUE;
    TopLevel w{hwnd, TextOf(hwnd), ClassOf(hwnd), {}, IsWindowVisible(hwnd) != FALSE};
    GetWindowRect(hwnd, &w.rect);
    s->found.push_back(w);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

}  // namespace

std::vector<TopLevel> TopLevelWindows(DWORD pid) {
    Search search{pid, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND ChildWithId(HWND parent, int id) {
    for (HWND child : Children(parent))
        if (GetParent(child) == parent && GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

RECT RectIn(HWND window, HWND parent) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Maps both corners, as two POINTs, from screen coordinates into the parent's client
    // coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void PressButton(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

}  // namespace WindowFinder
