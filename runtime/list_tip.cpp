// A report list's rows are cut at their columns' widths, which the player
// cannot change: the whole row shows in a tooltip while the pointer rests on
// a row that is cut. The form's tooltip is used, one tool for the list whose
// text follows the row under the pointer.
#include "runtime/list_tip.h"

// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <string>

#include "runtime/window_runtime.h"
#include "win/text.h"

namespace WindowRuntime::Detail {
namespace {

// Pixels at 96 DPI that the list keeps beside a column's text.
constexpr int kCellMargin = 12;

int RowUnder(HWND list, POINT at) {
    LVHITTESTINFO hit{};
    hit.pt = at;
    const auto row =
        static_cast<int>(SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return (hit.flags & LVHT_ONITEM) ? row : -1;
}

// The row's texts a line each when a column cuts one of them, else nothing.
std::string CutRowText(const ControlInstance& c, int row) {
    const Control list{c.form->desc, c.desc->role};
    const int margin = Scaled(*c.form, kCellMargin);
    std::string whole;
    bool cut = false;
    for (int column = 0; column < c.desc->columnCount; ++column) {
        const std::string text = ListGetItemText(list, row, column);
        if (text.empty()) continue;
        const std::wstring wide = win::Utf8ToUtf16(text);
        const auto width = static_cast<int>(
            SendMessageW(c.hwnd, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(wide.c_str())));
        const auto room = static_cast<int>(
            SendMessageW(c.hwnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
        if (width + margin > room) cut = true;
        if (!whole.empty()) whole += "\r\n";
        whole += text;
    }
    return cut ? whole : std::string();
}

}  // namespace

void ShowCutRowTip(ControlInstance& c, POINT at) {
    const int row = RowUnder(c.hwnd, at);
    const std::string tip = row >= 0 ? CutRowText(c, row) : std::string();
    // The tool is made again only when its text changes: that hides the tip
    // of the row left, and the next row's shows once the pointer rests.
    if (win::Utf8ToUtf16(tip) != c.tooltip)
        SetControlTooltip(Control{c.form->desc, c.desc->role}, tip);
}

}  // namespace WindowRuntime::Detail
