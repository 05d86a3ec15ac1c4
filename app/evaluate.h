#pragma once
#include <string>

struct CheckSession;

// Compares the session's profile with its requirements and writes the four
// result lines, the verdict icon and the coloured verdict sentence of the
// step-three page; the game's name is read from the catalogue's current
// record.
void EvaluateRequirements(CheckSession& session);
// The plain-text report of the verdict last shown, with step two's lines as
// the page has them; empty before any verdict.
std::string ShownReportText(const CheckSession& session);
// The local date and time as the reports give it: "2026-12-13 11:36".
std::string TodayText();
