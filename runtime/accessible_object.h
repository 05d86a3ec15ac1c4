#pragma once
#include <windows.h>

#include <string>

// What a screen reader learns of the run time's windows: an object of ours
// around the system's standard one, which answers what the window's facts
// say and passes everything else on.
namespace WindowRuntime::Detail {

// A window's facts, or those of its item `child` (1 up; 0 is the window),
// beyond what the standard object says. Unset parts are the standard's.
struct AccessibleFacts {
    bool hasName = false;
    std::wstring name;
    long role = 0;  // ROLE_SYSTEM_*; 0: the standard object's
    long addedState = 0;
    long removedState = 0;
    bool hasValue = false;
    std::wstring value;
    std::wstring description;  // empty: the standard object's
};

// Asked on every call, so that a reader hears the window as it is now; false
// where the window is none of ours any more (the standard object answers).
bool AccessibleFactsOf(HWND hwnd, long child, AccessibleFacts& facts);
// Items a reader walks as the window's children (a list's rows); 0 for the
// standard object's children.
long AccessibleItemCountOf(HWND hwnd);

// The answer to WM_GETOBJECT: our object for OBJID_CLIENT; 0 for any other
// object or where ours cannot be made, and the message is then passed on to
// the window's own procedure, which gives the standard object.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) noexcept;

struct ControlInstance;
struct FormInstance;
// A control whose name is its text has a new text: a reader is told.
void NoteTextChanged(const ControlInstance& c);
// A form has just shown: an alert is announced.
void AnnounceFormShown(const FormInstance& form);

}  // namespace WindowRuntime::Detail
