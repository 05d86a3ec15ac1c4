#pragma once

// Compares gHardwareProfile with gGameRequirements and writes the four result
// lines, the verdict icon and the coloured verdict sentence of the step-three
// page.
void EvaluateRequirements();
