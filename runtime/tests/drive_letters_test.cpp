/*
 * Table tests of the drive helpers. DriveLetterOfPath must return the upper-case letter of a path
 * that starts with a letter and a colon, and 0 for anything else. StartingDrive chooses the drive
 * from four inputs: the current drive, a mask of present drives, a test for fixed drives and the
 * system drive. Each case names its situation so that a failure shows which rule broke.
 */
#include "runtime/drive_letters.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using WindowRuntime::Detail::DriveLetterOfPath;
using WindowRuntime::Detail::StartingDrive;

// Bit 0 stands for A, bit 1 for B, and so on. For example, "ACDEZ" sets bits 0, 2, 3, 4 and 25.
// The letters are expected in upper case.
constexpr std::uint32_t Drives(std::string_view letters) {
    std::uint32_t mask = 0;
    for (char c : letters) mask |= 1u << (c - 'A');
    return mask;
}

// On these tables' machine C: and E: are fixed disks; A: is a floppy, D: a
// CD drive, Z: a mapped network drive.
bool FixedCAndE(char letter) {
    return letter == 'C' || letter == 'E';
}
bool NoneFixed(char) {
    return false;
}

TEST(DriveLetterOfPath, ReadsTheLetterOfADrivePathOnly) {
    const struct {
        std::string_view path;
        char letter;
    } cases[] = {
        {"C:\\games", 'C'},
        {"d:\\", 'D'},
        {"z:", 'Z'},
        {"\\\\server\\share\\games", 0},  // UNC
        {"", 0},
        {"C", 0},
        {"1:\\", 0},
        {"\\games", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DriveLetterOfPath(c.path), c.letter) << c.path;
}

TEST(StartingDrive, TheCurrentDriveWhenThereIsOneElseAFixedDriveElseTheSystemDrive) {
    const struct {
        const char* situation;
        char current;
        std::uint32_t drives;
        bool (*isFixed)(char);
        char systemDrive;
        // The cases follow the order of choice. A current drive that is present wins, even a CD
        // drive. Otherwise the first fixed drive in letter order is taken, so C comes before the
        // system drive E. Next comes the system drive, then the lowest present letter. With no
        // drives at all the result is 0.
        char expected;
    } cases[] = {
        {"current drive", 'D', Drives("ACDEZ"), FixedCAndE, 'C', 'D'},
        {"UNC current directory: first fixed drive, not the floppy", 0, Drives("ACDEZ"), FixedCAndE,
         'E', 'C'},
        {"current drive that has gone", 'F', Drives("ACDEZ"), FixedCAndE, 'C', 'C'},
        {"no fixed drive: the system drive", 0, Drives("ADZ"), NoneFixed, 'Z', 'Z'},
        {"no fixed drive nor system drive: the first drive", 0, Drives("DZ"), NoneFixed, 0, 'D'},
        {"no drives at all", 0, 0, NoneFixed, 'C', 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartingDrive(c.current, c.drives, c.isFixed, c.systemDrive), c.expected)
            << c.situation;
}

}  // namespace
