#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Which drive the drive box starts on, decided on plain values.
namespace WindowRuntime::Detail {

// The upper-case drive letter a path starts with ("c:\\games" gives 'C'), or
// 0 for a path without one, such as a UNC path.
char DriveLetterOfPath(std::string_view path);

// The current drive when it is one of `drives` (bit 0 is A:); otherwise, as
// for a current directory on a network share, the first fixed drive, then the
// system drive, then the first drive there is. 0 when there is none at all.
char StartingDrive(char current, std::uint32_t drives, bool (*isFixed)(char letter),
                   char systemDrive);

// The process's current drive and the system's drive, 0 where there is none.
char CurrentDriveLetter();
char SystemDriveLetter();

// The label of a fixed drive's volume, empty for none. The system's by
// default; a test sets its own reader, before the drive box is filled, and
// gets the one it replaced back.
using VolumeLabelReader = std::wstring (*)(char letter);
VolumeLabelReader SetVolumeLabelReader(VolumeLabelReader reader);

}  // namespace WindowRuntime::Detail
