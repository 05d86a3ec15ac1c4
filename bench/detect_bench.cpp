// Times DetectHardware against the same WMI work done through raw COM: six
// connections, queries and property reads (the walk, or Item by name where a
// property set cannot be walked), with no message processing and no text
// conversion. For information, also one connection reading the six values
// directly. Usage: detect_bench [runs]   (default 10)
#include <oaidl.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "app/check_session.h"
#include "app/detect_hardware.h"
#include "bench/bench_line.h"
#include "bench/best_time.h"
#include "evaluation/requirements.h"
#include "runtime/window_runtime.h"
#include "win/com.h"

namespace {

// One WQL query and the property whose value is read from the objects it returns.
struct WmiRead {
    const wchar_t* query;
    const wchar_t* property;
};
// The processor and video controller queries each recur, so the six-connection baseline runs one
// query per value, as six separate reads.
constexpr WmiRead kReads[] = {
    {L"Select * From Win32_VideoController", L"AdapterRAM"},
    {L"Select * From Win32_Processor", L"MaxClockSpeed"},
    {L"Select * From Win32_Processor", L"NumberOfLogicalProcessors"},
    {L"Select * From Win32_Processor", L"Name"},
    {L"Select * From Win32_VideoController", L"Description"},
    {L"Select * From Win32_OperatingSystem", L"Caption"},
};

// Late-bound call with text arguments and `omitted` missing ones.
win::Variant Call(IDispatch* object, const wchar_t* member, WORD kind,
                  std::initializer_list<const wchar_t*> texts = {}, int omitted = 0) {
    win::Variant result;
    // A null object gives an empty result, so a failed step in a chain of Call and AsObject yields
    // empty values down the chain without checks.
    if (!object) return result;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    DISPID id;
    if (FAILED(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return result;
    // Invoke takes arguments last first, so omitted trailing ones fill the first slots and the
    // texts follow reversed: ConnectServer with two texts and 6 omitted has slots 0-5 omitted,
    // slot 6 the namespace and slot 7 the machine.
    std::vector<VARIANT> arguments(texts.size() + static_cast<std::size_t>(omitted));
    std::size_t slot = 0;
    for (int i = 0; i < omitted; ++i, ++slot) {
        // VT_ERROR with DISP_E_PARAMNOTFOUND is how COM marks an optional parameter left out.
        arguments[slot].vt = VT_ERROR;
        arguments[slot].scode = DISP_E_PARAMNOTFOUND;
    }
    for (auto it = std::rbegin(texts); it != std::rend(texts); ++it, ++slot) {
        arguments[slot].vt = VT_BSTR;
        arguments[slot].bstrVal = SysAllocString(*it);
    }
    DISPPARAMS parameters{arguments.empty() ? nullptr : arguments.data(), nullptr,
                          static_cast<UINT>(arguments.size()), 0};
    // A failed Invoke clears the result, so to callers a failure and an unresolved name look
    // alike.
    if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result.Out(),
                              nullptr, nullptr)))
        result.Clear();
    // Frees the strings allocated above.
    for (VARIANT& argument : arguments) VariantClear(&argument);
    return result;
}

win::ComPtr<IDispatch> AsObject(const win::Variant& value) {
    // Any type but VT_DISPATCH, empty included, gives a null pointer.
    return value.Type() == VT_DISPATCH ? win::ComPtr<IDispatch>::FromBorrowed(value.Raw().pdispVal)
                                       : win::ComPtr<IDispatch>();
}

win::ComPtr<IEnumVARIANT> EnumeratorOf(IDispatch* collection) {
    win::ComPtr<IEnumVARIANT> enumerator;
    const win::Variant newEnum = Call(collection, L"_NewEnum", DISPATCH_PROPERTYGET);
    // The enumerator may come as either interface; reading punkVal works for both, since the two
    // pointers share the union and IDispatch derives from IUnknown.
    if (newEnum.Type() == VT_UNKNOWN || newEnum.Type() == VT_DISPATCH)
        newEnum.Raw().punkVal->QueryInterface(IID_IEnumVARIANT,
                                              reinterpret_cast<void**>(enumerator.Out()));
    return enumerator;
}

// Connects to the local machine's root\CIMV2 namespace with the six trailing optional arguments of
// ConnectServer left out; a missing locator makes the result null.
win::ComPtr<IDispatch> Connect() {
    CLSID classId;
    win::ComPtr<IDispatch> locator;
    if (FAILED(CLSIDFromProgID(L"WbemScripting.SWbemLocator", &classId))) return {};
    CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                     reinterpret_cast<void**>(locator.Out()));
    return AsObject(
        Call(locator.Get(), L"ConnectServer", DISPATCH_METHOD, {L".", L"root\\CIMV2"}, 6));
}

// The last object's value of the property, as the probe reads it, in raw COM.
win::Variant ReadByWalk(IDispatch* services, const WmiRead& read) {
    win::Variant kept;
    const win::ComPtr<IDispatch> resultSet =
        AsObject(Call(services, L"ExecQuery", DISPATCH_METHOD, {read.query}, 3));
    const win::ComPtr<IEnumVARIANT> objects = EnumeratorOf(resultSet.Get());
    if (!objects) return kept;
    win::Variant element;
    ULONG fetched = 0;
    // Every object is walked and kept is overwritten each time, so the last object's value wins.
    while (objects->Next(1, element.Out(), &fetched) == S_OK && fetched == 1) {
        const win::ComPtr<IDispatch> object = AsObject(element);
        const win::ComPtr<IDispatch> propertySet =
            AsObject(Call(object.Get(), L"Properties_", DISPATCH_PROPERTYGET));
        const win::ComPtr<IEnumVARIANT> properties = EnumeratorOf(propertySet.Get());
        // Where Properties_ cannot be enumerated, the property is fetched by name with Item
        // instead.
        if (!properties) {
            const win::ComPtr<IDispatch> property =
                AsObject(Call(propertySet.Get(), L"Item", DISPATCH_METHOD, {read.property}, 1));
            if (!property) continue;
            const win::Variant name = Call(property.Get(), L"Name", DISPATCH_PROPERTYGET);
            win::Variant value = Call(property.Get(), L"Value", DISPATCH_PROPERTYGET);
            // An empty Name is accepted here because Item already selected the property by name.
            if (name.Type() == VT_EMPTY ||
                (name.Type() == VT_BSTR && std::wcscmp(name.Raw().bstrVal, read.property) == 0))
                kept = std::move(value);
            continue;
        }
        win::Variant propertyElement;
        while (properties->Next(1, propertyElement.Out(), &fetched) == S_OK && fetched == 1) {
            const win::ComPtr<IDispatch> property = AsObject(propertyElement);
            const win::Variant name = Call(property.Get(), L"Name", DISPATCH_PROPERTYGET);
            win::Variant value = Call(property.Get(), L"Value", DISPATCH_PROPERTYGET);
            if (name.Type() == VT_BSTR && std::wcscmp(name.Raw().bstrVal, read.property) == 0)
                kept = std::move(value);
        }
    }
    return kept;
}

// One query and one Item read on the last object.
win::Variant ReadDirectly(IDispatch* services, const WmiRead& read) {
    const win::ComPtr<IDispatch> resultSet =
        AsObject(Call(services, L"ExecQuery", DISPATCH_METHOD, {read.query}, 3));
    const win::ComPtr<IEnumVARIANT> objects = EnumeratorOf(resultSet.Get());
    win::Variant element, last;
    ULONG fetched = 0;
    // Only the last object is kept; a missing enumerator skips the loop and leaves every later
    // call empty.
    while (objects && objects->Next(1, element.Out(), &fetched) == S_OK && fetched == 1)
        last = std::move(element);
    const win::ComPtr<IDispatch> propertySet =
        AsObject(Call(AsObject(last).Get(), L"Properties_", DISPATCH_PROPERTYGET));
    const win::ComPtr<IDispatch> property =
        AsObject(Call(propertySet.Get(), L"Item", DISPATCH_METHOD, {read.property}, 1));
    return Call(property.Get(), L"Value", DISPATCH_PROPERTYGET);
}

}  // namespace

int main(int argc, char** argv) {
    // At least one run, whatever the argument.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    WindowRuntime::Initialize();

    int valuesFound = 0;
    // DetectHardware fills Session().profile, which is printed below.
    const double detect = BestMilliseconds(runs, [] { DetectHardware(Session()); });
    const double walk = BestMilliseconds(runs, [&] {
        // Reset on each run, so the count reported is that of the last run.
        valuesFound = 0;
        for (const WmiRead& read : kReads) {
            // A fresh connection for each of the six reads, matching the baseline this benchmark
            // sets against detection.
            const win::ComPtr<IDispatch> services = Connect();
            valuesFound += ReadByWalk(services.Get(), read).Type() != VT_EMPTY;
        }
    });
    int directFound = 0;
    const double direct = BestMilliseconds(runs, [&] {
        directFound = 0;
        // One connection is shared by all six reads; this figure is for information only and is
        // not in the bench line.
        const win::ComPtr<IDispatch> services = Connect();
        for (const WmiRead& read : kReads)
            directFound += ReadDirectly(services.Get(), read).Type() != VT_EMPTY;
    });

    const HardwareProfile& p = Session().profile;
    std::printf("profile: cpu %d MHz (%d x %d), memory %d MB, video %d MB, disk %d GB\n", p.cpuMhz,
                p.maxClockMhz, p.logicalProcessors, p.memoryMb, p.videoMemoryMb, p.diskFreeGb);
    std::printf("best of %d runs\n", runs);
    std::printf("DetectHardware                         %8.2f ms\n", detect);
    std::printf("raw COM, six connections and reads     %8.2f ms  (%d of 6 values)\n", walk,
                valuesFound);
    std::printf("raw COM, one connection, direct reads  %8.2f ms  (%d of 6 values)\n", direct,
                directFound);
    // A ratio above 1 means detection is slower than the six-connection raw COM baseline.
    std::printf("DetectHardware / six-connection baseline  %.2f (goal <= 1.2)\n", detect / walk);
    std::printf("DetectHardware / one-connection reads     %.2f\n", detect / direct);
    // The bench line takes the six-connection walk as its baseline.
    PrintBenchLine("detect_hardware", detect, "ms", walk,
                   "Full hardware detection (WMI under Wine)",
                   "the same six queries and reads in raw COM");
    return 0;
}
