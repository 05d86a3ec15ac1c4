// Report list: an owner-data list view whose rows live in ListItems, or in
// rows given to it. The control asks for the texts of the rows it draws and
// keeps only the selection and the scroll position.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/column_widths.h"
#include "runtime/control_kind.h"
#include "runtime/list_tip.h"
#include "runtime/window_runtime.h"
#include "win/dpi.h"
#include "win/text.h"

namespace WindowRuntime {
namespace Detail {
namespace {

const ListRows& RowsOf(const ControlInstance& c) {
    if (c.givenRows) return *c.givenRows;
    return *c.items;
}

// Tells the list control how many items there are. Filling a list only
// stores items; the control learns the new count once, from the event loop,
// or sooner when an operation needs the control to be up to date.
void SyncListCount(ControlInstance& c) {
    c.syncPosted = false;
    if (!c.hwnd || !c.items || c.shownCount == RowsOf(c).Count()) return;
    c.shownCount = RowsOf(c).Count();
    SendMessageW(c.hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(c.shownCount), LVSICF_NOSCROLL);
}

// The columns take the list's width, less a vertical scroll bar whether or
// not it shows yet: the column that fills takes what the others leave.
void FitColumns(ControlInstance& c) {
    const ControlDescription& d = *c.desc;
    std::vector<int> widths;
    int filling = -1;
    for (int i = 0; i < d.columnCount; ++i) {
        widths.push_back(Scaled(*c.form, d.columns[i].width));
        if (d.columns[i].fills) filling = i;
    }
    if (c.extraColumn) widths.push_back(Scaled(*c.form, c.extraColumn->width));
    RECT client{};
    GetClientRect(c.hwnd, &client);
    int room = client.right - client.left;
    if (!(GetWindowLongW(c.hwnd, GWL_STYLE) & WS_VSCROLL))
        room -= win::SystemMetricForDpi(SM_CXVSCROLL, c.form->dpi);
    widths = FillColumnWidths(widths, filling, room);
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
        SendMessageW(c.hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), widths[i]);
}

void PrepareList(ControlInstance& c) {
    c.items = std::make_unique<ListItems>(c.desc->columnCount);
}

void ListCreated(ControlInstance& c) {
    const ControlDescription& d = *c.desc;
    SendMessageW(c.hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    SendMessageW(c.hwnd, LVM_SETTEXTCOLOR, 0, kBlack);
    SendMessageW(c.hwnd, LVM_SETTEXTBKCOLOR, 0, kWhite);
    SendMessageW(c.hwnd, LVM_SETBKCOLOR, 0, kWhite);
    for (int i = 0; i < d.columnCount; ++i) {
        std::wstring title = win::Utf8ToUtf16(d.columns[i].title);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = LVCFMT_LEFT;
        column.cx = Scaled(*c.form, d.columns[i].width);
        column.pszText = title.data();
        SendMessageW(c.hwnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
    FitColumns(c);
}

void InsertColumn(ControlInstance& c, int index, const ListColumn& from) {
    std::wstring title = win::Utf8ToUtf16(from.title);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    column.cx = Scaled(*c.form, from.width);
    column.pszText = title.data();
    SendMessageW(c.hwnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
}

void ListRescaled(ControlInstance& c) {
    FitColumns(c);
}

// Rows with colours of their own: each cell drawn in its row's colour. Lists
// without them are drawn by the control alone, as ever.
LRESULT CustomDraw(const ControlInstance& c, NMLVCUSTOMDRAW& draw) {
    const ListRows& rows = RowsOf(c);
    if (!rows.HasTextColors()) return CDRF_DODEFAULT;
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            const std::optional<std::uint32_t> color =
                rows.TextColor(static_cast<int>(draw.nmcd.dwItemSpec), draw.iSubItem);
            draw.clrText = color.value_or(kBlack);
            return CDRF_DODEFAULT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

// A text of the rows as UTF-16, from their own encoding: into the caller's
// buffer (the count written, 0 when it does not fit), or whole.
int ToUtf16(const ListRows& rows, std::string_view text, std::span<wchar_t> into) {
    return rows.Encoding() == TextEncoding::Gbk ? win::GbkToUtf16(text, into)
                                                : win::Utf8ToUtf16(text, into);
}

std::wstring ToUtf16(const ListRows& rows, std::string_view text) {
    return rows.Encoding() == TextEncoding::Gbk ? win::GbkToUtf16(text) : win::Utf8ToUtf16(text);
}

void ProvideText(ControlInstance& c, NMLVDISPINFOW& info) {
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0) return;
    const ListRows& rows = RowsOf(c);
    const std::string_view text = rows.Text(info.item.iItem, info.item.iSubItem);
    const auto room = static_cast<std::size_t>(info.item.cchTextMax - 1);
    int written = ToUtf16(rows, text, std::span<wchar_t>(info.item.pszText, room));
    if (written == 0 && !text.empty()) {
        // Too long for the control's buffer (a rare name of hundreds of
        // characters): as much as fits, never half of a surrogate pair.
        const std::wstring whole = ToUtf16(rows, text);
        std::size_t fits = std::min(whole.size(), room);
        if (fits > 0 && fits < whole.size() && IS_HIGH_SURROGATE(whole[fits - 1])) --fits;
        std::copy_n(whole.begin(), fits, info.item.pszText);
        written = static_cast<int>(fits);
    }
    info.item.pszText[written] = L'\0';
}

// Typing the start of a name jumps to it.
LRESULT FindItem(ControlInstance& c, const NMLVFINDITEMW& find) {
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    const ListRows& rows = RowsOf(c);
    const std::string typed = win::Utf16ToUtf8(find.lvfi.psz);
    if (rows.Encoding() == TextEncoding::Utf8) return FindPrefix(rows, typed, find.iStart);
    // What GBK cannot hold begins no stored name.
    const std::optional<std::string> prefix = win::Utf8ToGbk(typed);
    return prefix ? FindPrefix(rows, *prefix, find.iStart) : -1;
}

// A row that has just become selected. A row losing its selection says
// nothing: the pointer's click on the list's empty part is told by NM_CLICK.
bool GainedSelection(const NMLISTVIEW& change) {
    return change.iItem >= 0 && (change.uChanged & LVIF_STATE) &&
           (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED);
}

bool ListNotify(ControlInstance& c, LPARAM lParam, LRESULT& result) {
    switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case LVN_GETDISPINFOW:
            ProvideText(c, *reinterpret_cast<NMLVDISPINFOW*>(lParam));
            break;
        case NM_CUSTOMDRAW:
            result = CustomDraw(c, *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            break;
        case LVN_ODFINDITEMW:
            result = FindItem(c, *reinterpret_cast<const NMLVFINDITEMW*>(lParam));
            break;
        case NM_CLICK:  // sent after the list has updated its selection
            CallHandler(c.desc->handler);
            break;
        case LVN_ITEMACTIVATE:
            CallHandler(c.desc->activateHandler);
            break;
        case LVN_ITEMCHANGED:
            // The program's own selection (ListSetCurrentItem) is not the
            // player's and calls no handler.
            if (!c.settingSelection &&
                GainedSelection(*reinterpret_cast<const NMLISTVIEW*>(lParam)))
                CallHandler(c.desc->selectHandler);
            break;
    }
    return true;
}

// Enter activates the focused item; the key never moves the focus.
KeyRoute ListKey(ControlInstance& c, const MSG& msg) {
    if (msg.wParam != VK_RETURN) return KeyRoute::Default;
    if (SendMessageW(c.hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) >= 0)
        CallHandler(c.desc->activateHandler);
    return KeyRoute::Handled;
}

ControlInstance* FindList(Control list) {
    ControlInstance* c = FindControl(list);
    return c && c->items && c->hwnd ? c : nullptr;
}

ControlInstance* FindSyncedList(Control list) {
    ControlInstance* c = FindList(list);
    if (c) SyncListCount(*c);
    return c;
}

void SetItemState(HWND hwnd, int index, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
}

}  // namespace

const ControlKindEntry kListViewKind{
    .className = WC_LISTVIEWW,
    .style = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_OWNERDATA,
    .textAtCreation = false,
    .prepare = PrepareList,
    .created = ListCreated,
    .rescaled = ListRescaled,
    .notify = ListNotify,
    .key = ListKey,
    .pointerMoved = ShowCutRowTip,
    .deferred = SyncListCount,
};

}  // namespace Detail

using Detail::ControlInstance;

void ListDeleteAll(Control list) {
    ControlInstance* c = Detail::FindList(list);
    if (!c) return;
    c->items->Clear();
    c->givenRows.reset();
    Detail::SyncListCount(*c);
}

void ListSetRows(Control list, std::shared_ptr<const ListRows> rows) {
    ControlInstance* c = Detail::FindList(list);
    if (!c) return;
    c->items->Clear();
    c->givenRows = std::move(rows);
    // The control keeps the scroll position and selection of the old rows'
    // indexes; both start afresh, as after deleting every item.
    SendMessageW(c->hwnd, LVM_SETITEMCOUNT, 0, 0);
    c->shownCount = 0;
    Detail::SyncListCount(*c);
}

int ListInsertItem(Control list, int position, std::int32_t data) {
    ControlInstance* c = Detail::FindList(list);
    // Rows given to the list are not the run time's to add to.
    if (!c || c->givenRows) return -1;
    const int index = c->items->Insert(position, data);
    if (!c->syncPosted) {
        c->syncPosted = true;
        Detail::PostDeferred(*c);
    }
    return index;
}

void ListSetItemText(Control list, int index, int column, std::string_view text) {
    ControlInstance* c = Detail::FindList(list);
    if (!c || c->givenRows || !c->items->SetText(index, column, text)) return;
    if (index < c->shownCount)
        SendMessageW(c->hwnd, LVM_REDRAWITEMS, static_cast<WPARAM>(index),
                     static_cast<LPARAM>(index));
}

std::string ListGetItemText(Control list, int index, int column) {
    ControlInstance* c = Detail::FindList(list);
    if (!c) return std::string();
    const ListRows& rows = Detail::RowsOf(*c);
    const std::string_view text = rows.Text(index, column);
    return rows.Encoding() == TextEncoding::Gbk ? win::GbkToUtf8(text) : std::string(text);
}

std::int32_t ListGetItemData(Control list, int index) {
    ControlInstance* c = Detail::FindList(list);
    return c ? Detail::RowsOf(*c).Data(index) : 0;
}

int ListGetItemCount(Control list) {
    ControlInstance* c = Detail::FindList(list);
    return c ? Detail::RowsOf(*c).Count() : 0;
}

void ListEnsureVisible(Control list, int index) {
    if (ControlInstance* c = Detail::FindSyncedList(list))
        SendMessageW(c->hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

int ListGetCurrentItem(Control list) {
    ControlInstance* c = Detail::FindSyncedList(list);
    if (!c) return -1;
    return static_cast<int>(
        SendMessageW(c->hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListSetCurrentItem(Control list, int index) {
    ControlInstance* c = Detail::FindSyncedList(list);
    if (!c) return;
    c->settingSelection = true;
    const struct Done {
        ControlInstance* c;
        ~Done() { c->settingSelection = false; }
    } done{c};
    HWND hwnd = c->hwnd;
    // The old selection goes first, found cheaply: the control scans every
    // row before a selected one to find it, and clears all hundred thousand
    // when asked to clear all or to select another in a single-selection
    // list. The selection mark is the row last chosen by the user or here.
    const auto selectedCount = [hwnd] { return SendMessageW(hwnd, LVM_GETSELECTEDCOUNT, 0, 0); };
    const int mark = static_cast<int>(SendMessageW(hwnd, LVM_GETSELECTIONMARK, 0, 0));
    if (mark >= 0 &&
        SendMessageW(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(mark), LVIS_SELECTED) != 0)
        Detail::SetItemState(hwnd, mark, 0, LVIS_SELECTED);
    while (selectedCount() > 0) {
        const int selected = static_cast<int>(
            SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        if (selected < 0) break;
        Detail::SetItemState(hwnd, selected, 0, LVIS_SELECTED);
    }
    if (index < 0 || index >= c->shownCount) return;
    Detail::SetItemState(hwnd, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(hwnd, LVM_SETSELECTIONMARK, 0, index);
}

void ListSetExtraColumn(Control list, const ListColumn* column) {
    ControlInstance* c = Detail::FindList(list);
    if (!c || c->extraColumn == column) return;
    const int index = c->desc->columnCount;
    if (c->extraColumn) SendMessageW(c->hwnd, LVM_DELETECOLUMN, static_cast<WPARAM>(index), 0);
    c->extraColumn = column;
    if (column) Detail::InsertColumn(*c, index, *column);
    Detail::FitColumns(*c);
}

}  // namespace WindowRuntime
