#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Starts the program in-process the way the real start-up does: the main
// window is created hidden, its creation handler loads the splash modally,
// and the splash's timer reveals the main window about three seconds later.
// The catalogue is written as database.dat into the test program's own run
// directory first.
namespace AppTest {

// Writes the catalogue (file bytes) as database.dat in the run directory,
// or removes database.dat when `present` is false.
void PlaceCatalogue(const std::string& bytes, bool present = true);
// Start-up as the program does it; returns once the main window's creation
// handler has finished, about three seconds later.
void StartProgram();
// The same, but Escape is pressed on the splash as soon as it shows, which
// runs its catalogue check at once: for tests about what comes after.
void StartProgramQuickly();
// Lets the scanning window's three seconds run out now, as its timer would,
// and waits until the window has gone: the steps are held while it shows.
void EndScanWindow();
// Back to the state before StartProgram: every window destroyed and a fresh
// session, with no catalogue open.
void StopProgram();
// A fresh session on the started program's catalogue and list rows: no game
// chosen, nothing detected, as start-up leaves it. For the suites that start
// the program once and want each test to begin from there.
void StartSessionAfterStartUp();
// Positions the session's catalogue on the record and evaluates its game
// against the session's profile, as a choice in the list does.
void EvaluateRecord(std::int32_t record);

}  // namespace AppTest
