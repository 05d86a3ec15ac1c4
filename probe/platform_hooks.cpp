#include "probe/platform_hooks.h"

#include <shlobj.h>

#include "probe/automation.h"
#include "probe/display_registry.h"
#include "probe/testing.h"
#include "runtime/window_runtime.h"

// shell32 exports it, but mingw's headers do not declare it. The narrow form
// is enough: a drive's root ("C:\\") is ASCII, spelt alike in every code page.
extern "C" DECLSPEC_IMPORT BOOL WINAPI SHGetDiskFreeSpaceA(LPCSTR directory,
                                                           ULARGE_INTEGER* freeForCaller,
                                                           ULARGE_INTEGER* total,
                                                           ULARGE_INTEGER* totalFree);

namespace {

Probe::Testing::LocatorFactory gLocatorFactory;
Probe::Testing::EventProcessor gEventProcessor;
Probe::Testing::DiskFreeSpaceCall gDiskFreeSpaceCall;
Probe::Testing::DisplayAdapterKeysCall gDisplayAdapterKeysCall;

}  // namespace

namespace Probe::Testing {

void SetLocatorFactory(LocatorFactory factory) {
    gLocatorFactory = std::move(factory);
}
void SetEventProcessor(EventProcessor processor) {
    gEventProcessor = std::move(processor);
}
void SetDiskFreeSpaceCall(DiskFreeSpaceCall call) {
    gDiskFreeSpaceCall = std::move(call);
}
void SetDisplayAdapterKeysCall(DisplayAdapterKeysCall call) {
    gDisplayAdapterKeysCall = std::move(call);
}

}  // namespace Probe::Testing

win::ComPtr<IDispatch> CreateWmiLocator() {
    if (gLocatorFactory) return win::ComPtr<IDispatch>(gLocatorFactory());
    return CreateObjectByProgId(L"WbemScripting.SWbemLocator");
}

void ProcessEventsDuringQuery() {
    if (gEventProcessor) {
        gEventProcessor();
    } else {
        WindowRuntime::ProcessPendingEvents();
    }
}

std::optional<std::uint64_t> GetFreeBytesForCaller(const std::string& path) {
    ULARGE_INTEGER freeForCaller{}, total{}, totalFree{};
    const BOOL measured =
        gDiskFreeSpaceCall ? gDiskFreeSpaceCall(path.c_str(), &freeForCaller, &total, &totalFree)
                           : SHGetDiskFreeSpaceA(path.c_str(), &freeForCaller, &total, &totalFree);
    // A drive without a medium, or one that has gone, fails; its buffers are
    // not to be trusted, and a zero there is no measurement.
    if (!measured) return std::nullopt;
    return freeForCaller.QuadPart;
}

std::vector<DisplayAdapterKey> GetDisplayAdapterKeys() {
    return gDisplayAdapterKeysCall ? gDisplayAdapterKeysCall() : ReadDisplayAdapterKeys();
}
