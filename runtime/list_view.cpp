// Report list: an owner-data list view whose rows live in ListItems, or in
// rows given to it. The control asks for the texts of the rows it draws and
// keeps only the selection and the scroll position.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <cstring>
#include <memory>
#include <utility>

#include "runtime/control_kind.h"
#include "runtime/window_runtime.h"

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
    SendMessageA(c.hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(c.shownCount), LVSICF_NOSCROLL);
}

void PrepareList(ControlInstance& c) {
    c.items = std::make_unique<ListItems>(c.desc->columnCount);
}

void ListCreated(ControlInstance& c) {
    const ControlDescription& d = *c.desc;
    SendMessageA(c.hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    SendMessageA(c.hwnd, LVM_SETTEXTCOLOR, 0, kBlack);
    SendMessageA(c.hwnd, LVM_SETTEXTBKCOLOR, 0, kWhite);
    SendMessageA(c.hwnd, LVM_SETBKCOLOR, 0, kWhite);
    for (int i = 0; i < d.columnCount; ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = LVCFMT_LEFT;
        column.cx = d.columns[i].width;
        column.pszText = const_cast<char*>(d.columns[i].title);
        SendMessageA(c.hwnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
}

// How much of the text fits `room` bytes without cutting a double-byte
// character in two.
std::size_t FittingBytes(std::string_view text, std::size_t room) {
    if (text.size() <= room) return text.size();
    std::size_t length = 0;
    while (length < text.size()) {
        const std::size_t next = static_cast<unsigned char>(text[length]) >= 0x80 ? 2 : 1;
        if (length + next > room) break;
        length += next;
    }
    return length;
}

void ProvideText(ControlInstance& c, NMLVDISPINFOA& info) {
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0) return;
    const std::string_view text = RowsOf(c).Text(info.item.iItem, info.item.iSubItem);
    const std::size_t length =
        FittingBytes(text, static_cast<std::size_t>(info.item.cchTextMax - 1));
    std::memcpy(info.item.pszText, text.data(), length);
    info.item.pszText[length] = '\0';
}

void ProvideText(ControlInstance& c, NMLVDISPINFOW& info) {
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0) return;
    const std::string_view text = RowsOf(c).Text(info.item.iItem, info.item.iSubItem);
    const int written =
        text.empty() ? 0
                     : MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           info.item.pszText, info.item.cchTextMax - 1);
    // A text too long for the control's buffer shows empty rather than cut
    // inside a character.
    info.item.pszText[written > 0 ? written : 0] = L'\0';
}

// Typing the start of a name jumps to it.
LRESULT FindItem(ControlInstance& c, const NMLVFINDITEMA& find) {
    const bool byText = (find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.lvfi.psz;
    return byText ? FindPrefix(RowsOf(c), find.lvfi.psz, find.iStart) : -1;
}

LRESULT FindItem(ControlInstance& c, const NMLVFINDITEMW& find) {
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    char prefix[256] = {};
    if (WideCharToMultiByte(CP_ACP, 0, find.lvfi.psz, -1, prefix, sizeof prefix, nullptr,
                            nullptr) <= 0)
        return -1;
    return FindPrefix(RowsOf(c), prefix, find.iStart);
}

bool ListNotify(ControlInstance& c, LPARAM lParam, LRESULT& result) {
    switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case LVN_GETDISPINFOA:
            ProvideText(c, *reinterpret_cast<NMLVDISPINFOA*>(lParam));
            break;
        case LVN_GETDISPINFOW:
            ProvideText(c, *reinterpret_cast<NMLVDISPINFOW*>(lParam));
            break;
        case LVN_ODFINDITEMA:
            result = FindItem(c, *reinterpret_cast<const NMLVFINDITEMA*>(lParam));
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
    }
    return true;
}

// Enter activates the focused item; the key never moves the focus.
KeyRoute ListKey(ControlInstance& c, const MSG& msg) {
    if (msg.wParam != VK_RETURN) return KeyRoute::Default;
    if (SendMessageA(c.hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) >= 0)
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
    LVITEMA item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageA(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
}

}  // namespace

const ControlKindEntry kListViewKind{
    .className = WC_LISTVIEWA,
    .style = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_OWNERDATA,
    .textAtCreation = false,
    .prepare = PrepareList,
    .created = ListCreated,
    .notify = ListNotify,
    .key = ListKey,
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
    SendMessageA(c->hwnd, LVM_SETITEMCOUNT, 0, 0);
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
        SendMessageA(c->hwnd, LVM_REDRAWITEMS, static_cast<WPARAM>(index),
                     static_cast<LPARAM>(index));
}

std::string ListGetItemText(Control list, int index, int column) {
    ControlInstance* c = Detail::FindList(list);
    return c ? std::string(Detail::RowsOf(*c).Text(index, column)) : std::string();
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
        SendMessageA(c->hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

int ListGetCurrentItem(Control list) {
    ControlInstance* c = Detail::FindSyncedList(list);
    if (!c) return -1;
    return static_cast<int>(
        SendMessageA(c->hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListSetCurrentItem(Control list, int index) {
    ControlInstance* c = Detail::FindSyncedList(list);
    if (!c) return;
    HWND hwnd = c->hwnd;
    // The old selection goes first, found cheaply: the control scans every
    // row before a selected one to find it, and clears all hundred thousand
    // when asked to clear all or to select another in a single-selection
    // list. The selection mark is the row last chosen by the user or here.
    const auto selectedCount = [hwnd] { return SendMessageA(hwnd, LVM_GETSELECTEDCOUNT, 0, 0); };
    const int mark = static_cast<int>(SendMessageA(hwnd, LVM_GETSELECTIONMARK, 0, 0));
    if (mark >= 0 &&
        SendMessageA(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(mark), LVIS_SELECTED) != 0)
        Detail::SetItemState(hwnd, mark, 0, LVIS_SELECTED);
    while (selectedCount() > 0) {
        const int selected = static_cast<int>(
            SendMessageA(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        if (selected < 0) break;
        Detail::SetItemState(hwnd, selected, 0, LVIS_SELECTED);
    }
    if (index < 0 || index >= c->shownCount) return;
    Detail::SetItemState(hwnd, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageA(hwnd, LVM_SETSELECTIONMARK, 0, index);
}

}  // namespace WindowRuntime
