// Drive box: a drop-down list of the system's drives, each as its letter and
// colon and, where known, its kind.
#include <string>

#include "runtime/control_kind.h"
#include "runtime/drive_letters.h"
#include "runtime/window_runtime.h"

namespace WindowRuntime {
namespace Detail {
namespace {

// The height of the open list; the closed field keeps the system's own.
constexpr int kDropDownListHeight = 220;

std::string DriveEntry(char letter) {
    const std::string root = std::string(1, letter) + ":\\";
    std::string entry = std::string(1, letter) + ":";
    switch (GetDriveTypeA(root.c_str())) {
        case DRIVE_FIXED: {
            entry += " （硬盘）";
            char label[MAX_PATH + 1] = {};
            if (GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr,
                                      nullptr, 0) &&
                label[0])
                entry += std::string(" ") + label;
            break;
        }
        case DRIVE_CDROM:
            entry += " （光驱）";
            break;
        case DRIVE_REMOTE:
            entry += " （网络驱动器）";
            break;
        case DRIVE_RAMDISK:
            entry += " （内存虚拟驱动器）";
            break;
        default:  // removable drives and anything unknown show the letter alone
            break;
    }
    return entry;
}

bool IsFixedDrive(char letter) {
    const char root[] = {letter, ':', '\\', '\0'};
    return GetDriveTypeA(root) == DRIVE_FIXED;
}

void FillDriveBox(ControlInstance& c) {
    const DWORD drives = GetLogicalDrives();
    const char start =
        StartingDrive(CurrentDriveLetter(), drives, IsFixedDrive, SystemDriveLetter());
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (1u << i))) continue;
        const char letter = static_cast<char>('A' + i);
        const std::string entry = DriveEntry(letter);
        const LRESULT index =
            SendMessageA(c.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        if (index < 0) continue;
        SendMessageA(c.hwnd, CB_SETITEMDATA, static_cast<WPARAM>(index),
                     static_cast<LPARAM>(letter));
        if (letter == start) SendMessageA(c.hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

int DriveBoxHeight(const ControlDescription&) {
    return kDropDownListHeight;
}

bool DriveBoxCommand(ControlInstance& c, UINT code) {
    if (code == CBN_SELENDOK) CallHandler(c.desc->handler);
    return true;
}

// While the list is open, Escape and Enter belong to it: Escape closes the
// list alone and Enter confirms the choice, as in any drop-down list.
KeyRoute DriveBoxKey(ControlInstance& c, const MSG& msg) {
    if (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN) return KeyRoute::Default;
    return SendMessageA(c.hwnd, CB_GETDROPPEDSTATE, 0, 0) ? KeyRoute::ToControl : KeyRoute::Default;
}

}  // namespace

char CurrentDriveLetter() {
    char directory[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectoryA(sizeof directory, directory);
    if (n == 0 || n >= sizeof directory) return 0;
    return DriveLetterOfPath(std::string_view(directory, n));
}

char SystemDriveLetter() {
    char directory[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryA(directory, sizeof directory);
    if (n == 0 || n >= sizeof directory) return 0;
    return DriveLetterOfPath(std::string_view(directory, n));
}

const ControlKindEntry kDriveBoxKind{
    .className = "COMBOBOX",
    .style = CBS_DROPDOWNLIST | WS_VSCROLL,
    .windowHeight = DriveBoxHeight,
    .created = FillDriveBox,
    .command = DriveBoxCommand,
    .key = DriveBoxKey,
    .printing = [](const ControlInstance&) { return Printing::OnlyWhenVisible; },
};

}  // namespace Detail

std::string GetSelectedDrive(Control driveBox) {
    char letter = 0;
    if (HWND box = Detail::WindowOf(driveBox)) {
        const LRESULT index = SendMessageA(box, CB_GETCURSEL, 0, 0);
        if (index != CB_ERR)
            letter =
                static_cast<char>(SendMessageA(box, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    }
    // Entries carry upper-case letters, and so do these.
    if (!letter) letter = Detail::CurrentDriveLetter();
    if (!letter) letter = Detail::SystemDriveLetter();
    return letter ? std::string(1, letter) : std::string();
}

}  // namespace WindowRuntime
