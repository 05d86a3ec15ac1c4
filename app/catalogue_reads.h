#pragma once
#include "catalogue/read_problem.h"

// The program cannot check a game whose record it cannot read: a problem the
// catalogue reports is shown as a fatal error, which ends the program with
// its code.
[[noreturn]] void EndWithReadProblem(const ReadProblem& problem);

template <typename T>
T ValueOrEnd(const ReadResult<T>& result) {
    if (!result.Ok()) EndWithReadProblem(result.Problem());
    return result.Value();
}
