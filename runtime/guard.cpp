// The last resort for anything thrown out of our own code: the report, then
// the end, before the exception can reach the system's frames.
#include "runtime/guard.h"

#include <exception>
#include <string>

#include "base/fatal.h"
#include "runtime/instances.h"

namespace WindowRuntime::Detail {

void ReportEscapedException() {
    std::string what = "未知错误";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    FatalError(kFatalUnexpected, "程序内部错误：" + what);
}

void CallHandler(Handler handler) {
    if (!handler) return;
    Guarded([handler] {
        handler();
        return LRESULT{0};
    });
}

}  // namespace WindowRuntime::Detail
