#pragma once
#include <string>

struct CheckSession;

// Step two's work: measures the computer into the session's profile and
// writes the six information lines of the step-two page.
void DetectHardware(CheckSession& session);
// Sets the profile's diskFreeGb for the drive chosen in the drive box and
// returns the disk line.
std::string GetFreeDiskSpaceText(CheckSession& session);
// Where a detection has run and the drive box now names another drive than
// the one it measured, measures the chosen drive and writes its disk line:
// the verdict must judge the drive the player chose. Whether it measured.
bool MeasureChosenDriveAgain(CheckSession& session);
// Where the last detection found more than one video card, each card's line
// in WMI's order, the one the game will use marked; empty for a single card.
std::string VideoCardsText(const CheckSession& session);
