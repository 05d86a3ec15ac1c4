// Drive box: a drop-down list of the system's drives, each as its letter and
// colon and, where known, its kind.
#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

#include "runtime/control_kind.h"
#include "runtime/drive_letters.h"
#include "runtime/window_runtime.h"
#include "win/dpi.h"
#include "win/gdi.h"
#include "win/text.h"

namespace WindowRuntime {
namespace Detail {
namespace {

// The height of the open list; the closed field keeps the system's own.
constexpr int kDropDownListHeight = 220;
// Pixels at 96 DPI beside an entry's text: the list's margins and the
// closed field's.
constexpr int kEntryMargin = 8;

std::wstring SystemVolumeLabel(char letter) {
    const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
    wchar_t label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
        return {};
    return label;
}

VolumeLabelReader gVolumeLabel = SystemVolumeLabel;

// A volume's label may be in any script, so the entry is made in UTF-16.
std::wstring DriveEntry(char letter) {
    const std::wstring root = {static_cast<wchar_t>(letter), L':', L'\\'};
    std::wstring entry = {static_cast<wchar_t>(letter), L':'};
    switch (GetDriveTypeW(root.c_str())) {
        case DRIVE_FIXED: {
            entry += L" （硬盘）";
            const std::wstring label = gVolumeLabel(letter);
            if (!label.empty()) entry += L" " + label;
            break;
        }
        case DRIVE_CDROM:
            entry += L" （光驱）";
            break;
        case DRIVE_REMOTE:
            entry += L" （网络驱动器）";
            break;
        case DRIVE_RAMDISK:
            entry += L" （内存虚拟驱动器）";
            break;
        default:  // removable drives and anything unknown show the letter alone
            break;
    }
    return entry;
}

bool IsFixedDrive(char letter) {
    const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
    return GetDriveTypeW(root) == DRIVE_FIXED;
}

std::wstring EntryText(HWND box, LRESULT index) {
    const LRESULT length = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR || length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    if (!GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size)) return 0;
    return size.cx;
}

// A drive's label makes its entry longer than the box: the open list is made
// as wide as the longest entry, and the closed box shows the whole of an
// entry it cuts in its tooltip. Both are measured in the box's own font at
// the form's scale, so they are done again when the scale changes.
void FitEntries(ControlInstance& c) {
    HWND box = c.hwnd;
    const win::WindowDc dc = win::WindowDc::Client(box);
    if (!dc) return;
    const win::SelectedObject font(dc.Get(),
                                   reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    const int margin = Scaled(*c.form, kEntryMargin);
    const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    int widest = 0;
    for (LRESULT i = 0; i < count; ++i)
        widest = std::max(widest, TextWidth(dc.Get(), EntryText(box, i)));
    const LRESULT itemHeight = SendMessageW(box, CB_GETITEMHEIGHT, 0, 0);
    const bool scrolls =
        itemHeight > 0 && count * itemHeight > Scaled(*c.form, kDropDownListHeight);
    const int scrollBar = scrolls ? win::SystemMetricForDpi(SM_CXVSCROLL, c.form->dpi) : 0;
    // The system keeps the open list at least as wide as the box.
    SendMessageW(box, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + margin + scrollBar), 0);

    std::wstring tip;
    const LRESULT selected = SendMessageW(box, CB_GETCURSEL, 0, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (selected != CB_ERR && GetComboBoxInfo(box, &info)) {
        std::wstring entry = EntryText(box, selected);
        if (TextWidth(dc.Get(), entry) + margin > info.rcItem.right - info.rcItem.left)
            tip = std::move(entry);
    }
    // No tooltip window is made for a box that cuts nothing.
    if (tip != c.tooltip)
        SetControlTooltip(Control{c.form->desc, c.desc->role}, win::Utf16ToUtf8(tip));
}

void FillDriveBox(ControlInstance& c) {
    const DWORD drives = GetLogicalDrives();
    const char start =
        StartingDrive(CurrentDriveLetter(), drives, IsFixedDrive, SystemDriveLetter());
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (1u << i))) continue;
        const char letter = static_cast<char>('A' + i);
        const std::wstring entry = DriveEntry(letter);
        const LRESULT index =
            SendMessageW(c.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        if (index < 0) continue;
        SendMessageW(c.hwnd, CB_SETITEMDATA, static_cast<WPARAM>(index),
                     static_cast<LPARAM>(letter));
        if (letter == start) SendMessageW(c.hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    FitEntries(c);
}

int DriveBoxHeight(const ControlDescription&) {
    return kDropDownListHeight;
}

bool DriveBoxCommand(ControlInstance& c, UINT code) {
    if (code == CBN_SELCHANGE) FitEntries(c);
    if (code == CBN_SELENDOK) CallHandler(c.desc->handler);
    return true;
}

// While the list is open, Escape and Enter belong to it: Escape closes the
// list alone and Enter confirms the choice, as in any drop-down list.
KeyRoute DriveBoxKey(ControlInstance& c, const MSG& msg) {
    if (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN) return KeyRoute::Default;
    return SendMessageW(c.hwnd, CB_GETDROPPEDSTATE, 0, 0) ? KeyRoute::ToControl : KeyRoute::Default;
}

}  // namespace

namespace {

// Only the drive letter of the path counts, so the rest need not convert.
char DriveLetterOfWidePath(const wchar_t* path, std::size_t length) {
    if (length < 2 || path[0] > 0x7F) return 0;
    const char head[] = {static_cast<char>(path[0]), static_cast<char>(path[1])};
    return DriveLetterOfPath(std::string_view(head, 2));
}

}  // namespace

char CurrentDriveLetter() {
    wchar_t directory[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, directory);
    if (n == 0 || n >= MAX_PATH) return 0;
    return DriveLetterOfWidePath(directory, n);
}

char SystemDriveLetter() {
    wchar_t directory[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryW(directory, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 0;
    return DriveLetterOfWidePath(directory, n);
}

const ControlKindEntry kDriveBoxKind{
    .className = L"COMBOBOX",
    .style = CBS_DROPDOWNLIST | WS_VSCROLL,
    .windowHeight = DriveBoxHeight,
    .created = FillDriveBox,
    .rescaled = FitEntries,
    .command = DriveBoxCommand,
    .key = DriveBoxKey,
    .printing = [](const ControlInstance&) { return Printing::OnlyWhenVisible; },
};

VolumeLabelReader SetVolumeLabelReader(VolumeLabelReader reader) {
    return std::exchange(gVolumeLabel, reader ? reader : SystemVolumeLabel);
}

}  // namespace Detail

std::string GetSelectedDrive(Control driveBox) {
    char letter = 0;
    if (HWND box = Detail::WindowOf(driveBox)) {
        const LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
        if (index != CB_ERR)
            letter =
                static_cast<char>(SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    }
    // Entries carry upper-case letters, and so do these.
    if (!letter) letter = Detail::CurrentDriveLetter();
    if (!letter) letter = Detail::SystemDriveLetter();
    return letter ? std::string(1, letter) : std::string();
}

}  // namespace WindowRuntime
