#pragma once
#include <windows.h>

#include <string>
#include <vector>

// What a screen reader hears of another process's windows: each window's
// client object (AccessibleObjectFromWindow, OBJID_CLIENT), and the win
// events the program raises, hooked out of context.
namespace AccessibleReading {

struct Heard {
    bool read = false;  // an object answered
    std::string role;   // "push button", "list item"...; the number where unknown
    std::string name;
    std::string value;
    bool unavailable = false;
};

// The window's client object, and its items (a list's rows): the children
// that have no object of their own. COM is the caller's to start.
Heard Read(HWND hwnd);
std::vector<Heard> ReadItems(HWND hwnd);

// Prints a line for each win event the process `pid` raises for a client
// object, for `seconds`: the event ("show", "name", "alert"), the object's
// role and its name, read at once. Lines are flushed as they come.
void PrintWinEvents(DWORD pid, int seconds);

}  // namespace AccessibleReading
