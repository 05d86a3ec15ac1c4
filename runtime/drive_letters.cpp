/*
 * Takes the drive letter from a path, and picks a starting drive from a mask of present drives
 * where bit 0 is A.
 */
#include "runtime/drive_letters.h"

namespace WindowRuntime::Detail {
namespace {

bool HasDrive(std::uint32_t drives, char letter) {
    return letter >= 'A' && letter <= 'Z' && (drives & (1u << (letter - 'A')));
}

}  // namespace

char DriveLetterOfPath(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return 0;
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    return (letter >= 'A' && letter <= 'Z') ? letter : 0;
}

// Tries the current drive, then the first fixed drive from A, then the system drive, then any
// present one; 0 when none is present, e.g. current Q absent and only C fixed gives C.
char StartingDrive(char current, std::uint32_t drives, bool (*isFixed)(char letter),
                   char systemDrive) {
    if (HasDrive(drives, current)) return current;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (HasDrive(drives, letter) && isFixed(letter)) return letter;
    if (HasDrive(drives, systemDrive)) return systemDrive;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (HasDrive(drives, letter)) return letter;
    return 0;
}

}  // namespace WindowRuntime::Detail
