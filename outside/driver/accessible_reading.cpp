/*
 * Reads another process's windows through the Windows IAccessible interface as a screen reader
 * would, and prints the win events a watched process raises. Read and ReadItems fetch a window's
 * client object and turn it, or its simple children, into Heard records through ReadChild.
 * PrintWinEvents installs an out-of-context hook whose callback, OnWinEvent, keeps only events
 * from the process id stored in gWatchedPid and prints what ReadChild hears. The callback runs
 * only while PrintWinEvents pumps messages, and gWatchedPid is set before the hook.
 */
#include "outside/driver/accessible_reading.h"

// clang-format off
#include <windows.h>  // before oleacc.h, which needs its types
#include <oleacc.h>
// clang-format on

#include <cstdio>
#include <iterator>

#include "win/accessibility.h"
#include "win/com.h"
#include "win/text.h"

namespace AccessibleReading {
namespace {

struct RoleWords {
    long role;
    const char* words;
};
// A role not listed here is printed as its number.
const RoleWords kRoleWords[] = {
    {ROLE_SYSTEM_PUSHBUTTON, "push button"},
    {ROLE_SYSTEM_TEXT, "editable text"},
    {ROLE_SYSTEM_STATICTEXT, "static text"},
    {ROLE_SYSTEM_LIST, "list"},
    {ROLE_SYSTEM_LISTITEM, "list item"},
    {ROLE_SYSTEM_COMBOBOX, "combo box"},
    {ROLE_SYSTEM_LINK, "link"},
    {ROLE_SYSTEM_GRAPHIC, "graphic"},
    {ROLE_SYSTEM_DIALOG, "dialog"},
    {ROLE_SYSTEM_ALERT, "alert"},
    {ROLE_SYSTEM_CLIENT, "client"},
    {ROLE_SYSTEM_WINDOW, "window"},
    {ROLE_SYSTEM_PROGRESSBAR, "progress bar"},
};

std::string RoleText(const VARIANT& role) {
    // A role that is not a 32-bit integer becomes "?".
    if (role.vt != VT_I4) return "?";
    for (const RoleWords& known : kRoleWords)
        if (known.role == role.lVal) return known.words;
    return std::to_string(role.lVal);
}

std::string TextOf(HRESULT result, const win::Bstr& text) {
    // A failed call and a null string both give an empty text, so a missing name reads the same as
    // an empty one.
    if (FAILED(result) || !text) return {};
    // The length comes from SysStringLen rather than a terminator, so text after an embedded null
    // is kept.
    return win::Utf16ToUtf8(std::wstring(text.Get(), SysStringLen(text.Get())));
}

Heard ReadChild(IAccessible* object, long child) {
    Heard heard;
    win::Variant id;
    id.AssignInt32(child);
    win::Bstr name, value;
    // Name and value are read either way; only the role call below sets read.
    heard.name = TextOf(object->get_accName(id.Raw(), name.Out()), name);
    heard.value = TextOf(object->get_accValue(id.Raw(), value.Out()), value);
    win::Variant role, state;
    if (SUCCEEDED(object->get_accRole(id.Raw(), role.Out()))) {
        heard.read = true;
        heard.role = RoleText(role.Raw());
    }
    // The state is used only when it holds a 32-bit integer; otherwise unavailable stays false.
    if (SUCCEEDED(object->get_accState(id.Raw(), state.Out())) && state.Type() == VT_I4)
        heard.unavailable = (state.Raw().lVal & STATE_SYSTEM_UNAVAILABLE) != 0;
    return heard;
}

// Gives an empty pointer on failure, which Read and ReadItems test before use.
win::ComPtr<IAccessible> ClientObject(HWND hwnd) {
    IAccessible* raw = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                          win::kIidAccessible, reinterpret_cast<void**>(&raw))))
        return win::ComPtr<IAccessible>();
    return win::ComPtr<IAccessible>(raw);
}

// Set by PrintWinEvents and read by OnWinEvent; it is zero until a watch begins.
DWORD gWatchedPid = 0;

const char* EventWord(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_SHOW:
            return "show";
        case EVENT_OBJECT_NAMECHANGE:
            return "name";
        case EVENT_SYSTEM_ALERT:
            return "alert";
    }
    // Gives nullptr for every other event in the hooked range, which OnWinEvent then drops.
    return nullptr;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                         DWORD) {
    const char* word = EventWord(event);
    if (!word || !hwnd || object != OBJID_CLIENT) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != gWatchedPid) return;
    IAccessible* raw = nullptr;
    win::Variant childId;
    if (FAILED(AccessibleObjectFromEvent(hwnd, object, child, &raw, childId.Out())) || !raw) {
        // An event whose object cannot be fetched still prints a line, with "?" for both role and
        // name.
        std::printf("%s ? ?\n", word);
    } else {
        win::ComPtr<IAccessible> accessible(raw);
        // A child id that is not VT_I4 reads the object itself.
        const long id = childId.Type() == VT_I4 ? childId.Raw().lVal : CHILDID_SELF;
        const Heard heard = ReadChild(accessible.Get(), id);
        std::printf("%s %s|%s\n", word, heard.role.c_str(), heard.name.c_str());
    }
    // Flushed so that a process reading the output sees each line at once.
    std::fflush(stdout);
}

}  // namespace

Heard Read(HWND hwnd) {
    const win::ComPtr<IAccessible> object = ClientObject(hwnd);
    if (!object) return Heard{};
    return ReadChild(object.Get(), CHILDID_SELF);
}

std::vector<Heard> ReadItems(HWND hwnd) {
    std::vector<Heard> items;
    const win::ComPtr<IAccessible> object = ClientObject(hwnd);
    long count = 0;
    // A window without a client object or a child count gives no items.
    if (!object || FAILED(object->get_accChildCount(&count))) return items;
    for (long child = 1; child <= count; ++child) {
        // Children with objects of their own (child windows) are not items.
        IDispatch* own = nullptr;
        win::Variant id;
        id.AssignInt32(child);
        // Only S_OK with a non-null object marks a child with an object of its own. Any other
        // answer is a simple element, read through the parent by its id.
        if (object->get_accChild(id.Raw(), &own) == S_OK && own) {
            own->Release();
            continue;
        }
        items.push_back(ReadChild(object.Get(), child));
    }
    return items;
}

void PrintWinEvents(DWORD pid, int seconds) {
    gWatchedPid = pid;
    // The range from EVENT_SYSTEM_ALERT to EVENT_OBJECT_NAMECHANGE spans many events, and
    // EventWord keeps three of them. With process and thread 0, events from every process arrive,
    // hence the pid filter.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_OBJECT_NAMECHANGE, nullptr,
                                               OnWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::fprintf(stderr, "no win-event hook could be set\n");
        return;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    // The tick arithmetic is unsigned and the loop compares the signed difference, so a
    // GetTickCount wrap during the watch neither ends it early nor lengthens it.
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        // Waking at least every 100 ms and draining the queue is what lets the out-of-context
        // callbacks run on this thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    UnhookWinEvent(hook);
}

}  // namespace AccessibleReading
