#pragma once
#include <cstdio>

// One figure for tools/bench.sh, which gathers these lines into the table:
//   BENCH <name> <value> <unit> <baseline value or -> <what> | <baseline's what>
// Name and unit hold no spaces; the two descriptions are free text.
inline void PrintBenchLine(const char* name, double value, const char* unit, double baseline,
                           const char* what, const char* baselineWhat) {
    std::printf("BENCH %s %.6g %s %.6g %s | %s\n", name, value, unit, baseline, what, baselineWhat);
    std::fflush(stdout);
}

// A figure with no baseline of its own in the run.
inline void PrintBenchLine(const char* name, double value, const char* unit, const char* what) {
    std::printf("BENCH %s %.6g %s - %s | -\n", name, value, unit, what);
    std::fflush(stdout);
}
