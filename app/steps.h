#pragma once

// The main window's step routines, for the handlers outside app/ that start a
// step or share its work.
void ShowStep1();
void ShowStep2();
void ShowStep3();
// Positions the catalogue on the record of the game list's current item (the
// game chosen last when nothing is selected, the first record when none ever
// was) and evaluates that game: the work of a choice in the list and of step
// three.
void EvaluateSelectedGame();
// True while step two's detection runs. It dispatches messages as it goes,
// so a step button or the list can be pressed in the middle of it.
bool IsDetectionRunning();
// True while the detection runs or the scanning window shows: the steps
// ignore presses then.
bool AreStepsHeld();
