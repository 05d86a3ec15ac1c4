#pragma once
#include <windows.h>

// No exception thrown by our own code may unwind through the system's frames
// (a window procedure, a handler called from one): the guard turns it into
// the fatal-error report, which ends the program.
namespace WindowRuntime::Detail {

// Only from inside a catch block: reports what was caught, then ends.
[[noreturn]] void ReportEscapedException();

template <typename Body>
LRESULT Guarded(Body body) noexcept {
    try {
        return body();
    } catch (...) {
        ReportEscapedException();
    }
}

}  // namespace WindowRuntime::Detail
