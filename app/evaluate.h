#pragma once
#include <string>

// Compares gHardwareProfile with gGameRequirements and writes the four result
// lines, the verdict icon and the coloured verdict sentence of the step-three
// page.
void EvaluateRequirements();
// The plain-text report of the verdict last shown, with step two's lines as
// the page has them; empty before any verdict.
std::string ShownReportText();
