#include "win/gdiplus.h"

#include <string>

namespace win::gdiplus {
namespace {

// The system folder's copy, never one planted beside the program.
HMODULE LoadFromSystemFolder() {
    char folder[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    return LoadLibraryA((std::string(folder) + "\\gdiplus.dll").c_str());
}

Functions ResolveAll() {
    Functions functions;
    // Loaded for good: GDI+ objects live until the process ends.
    HMODULE dll = LoadFromSystemFolder();
    if (!dll) return functions;
#define WIN_GDIPLUS_RESOLVE(name, declared)                      \
    functions.name = reinterpret_cast<decltype(functions.name)>( \
        reinterpret_cast<void*>(GetProcAddress(dll, #name)));
    WIN_GDIPLUS_FUNCTIONS(WIN_GDIPLUS_RESOLVE)
#undef WIN_GDIPLUS_RESOLVE
    return functions;
}

struct Started {
    Gdiplus::GpStatus status = Gdiplus::GdiplusNotInitialized;
    ULONG_PTR token = 0;
};

Started StartOnce() {
    Started started;
    Gdiplus::GdiplusStartupInput input;  // version 1, no callback, background thread on
    started.status = GdiplusStartup(&started.token, &input, nullptr);
    if (started.status != Gdiplus::Ok) started.token = 0;
    return started;
}

const Started& TheStart() {
    static const Started started = StartOnce();
    return started;
}

}  // namespace

const Functions& Resolved() {
    static const Functions functions = ResolveAll();
    return functions;
}

Gdiplus::GpStatus Start() {
    return TheStart().status;
}

ULONG_PTR StartToken() {
    return TheStart().token;
}

}  // namespace win::gdiplus
