#pragma once
#include <cstddef>
#include <cstdint>

#include "base/image_bytes.h"

// Forms are described as data: one table of controls per form. The run time
// builds real windows from these tables and calls the handlers.
namespace WindowRuntime {

using Handler = void (*)();

enum class ControlKind {
    PushButton,
    TransparentLabel,  // draws only its text over the parent's background
    EditBox,           // single line
    ListView,          // report style
    DriveBox,          // drop-down list of the system's drives
    PictureBox,
    Canvas,  // a filled panel that holds other controls
    Timer,   // never seen; has no window
};

struct ListColumn {
    const char* title;
    int width;  // pixels at 96 DPI
    // Takes the list's width that the other columns leave; one column at most.
    bool fills = false;
};

constexpr int kOnForm = -1;  // parentRole of a control placed on the form itself
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct ControlDescription {
    int role;  // the form's own enumeration of its controls
    // The form's name for the control, e.g. "按钮1", by which the form's
    // design tables list it; for the reader, the run time goes by role.
    const char* name;
    ControlKind kind;
    // Relative to the parent's client area, in pixels of a 96-DPI display.
    int x, y, width, height;
    bool visible = true;
    const char* text = "";
    std::uint32_t color = kBlack;    // text colour, 0x00BBGGRR
    const char* fontFace = nullptr;  // nullptr: the run time's default font
    int fontHeight = 0;              // pixels at 96 DPI
    // Clicked, left button released, drive chosen, timer elapsed, list click,
    // Enter in an edit box.
    Handler handler = nullptr;
    Handler activateHandler = nullptr;  // list item activation (double-click, Enter)
    // A list item became selected by the player, however: the pointer, the
    // arrow keys, Home and End, a typed letter.
    Handler selectHandler = nullptr;
    int parentRole = kOnForm;           // a Canvas of the same form
    int timerPeriod = 0;                // milliseconds; Timer only
    const ImageBytes* image = nullptr;  // PictureBox; a Canvas's background
    bool handCursor = false;
    const ListColumn* columns = nullptr;  // ListView only
    int columnCount = 0;
    std::uint32_t backColor = kWhite;  // Canvas fill
    // What a screen reader hears where the window's text does not say it: a
    // name of the control's own, or a caption read before its text ("内存："
    // before "24105 MB"). Its role follows from its kind.
    const char* accessibleName = nullptr;
    const char* accessibleCaption = nullptr;
    // While this holds, a reader hears the control as unavailable.
    bool (*isUnavailable)() = nullptr;
};

// What a screen reader takes a form, or a window the program made itself
// (SetWindowAccessibility), for.
enum class AccessibleRole { Window, Dialog, Alert, ProgressBar };

enum class EscapeKey { Ignore, Close, CallHandler };

struct FormDescription {
    const char* title;
    int width, height;  // pixels at 96 DPI
    bool showInTaskbar;
    bool draggable;
    EscapeKey escape;
    Handler onEscape;   // EscapeKey::CallHandler
    Handler onCreated;  // runs once the form and its controls exist
    const ControlDescription* controls;
    std::size_t controlCount;
    // Runs instead of the close when the form is asked to close (Alt+F4, the
    // taskbar's Close, WM_CLOSE from elsewhere); nullptr closes it.
    Handler onClose = nullptr;
    // The roles that Tab and Shift+Tab visit, in that order; only these
    // controls are tab stops.
    const int* tabOrder = nullptr;
    std::size_t tabOrderCount = 0;
    // Ctrl+C anywhere on the form but in an edit box, which copies its own
    // text.
    Handler onCopy = nullptr;
    // A right click on the form or on a control that lets the pointer
    // through, or the menu key.
    Handler onContextMenu = nullptr;
    // The form has moved to a display of another scale and its controls have
    // been laid out for it: pictures the program gives its controls itself
    // are to be given again, drawn for the new scale.
    Handler onScaleChanged = nullptr;
    // A screen reader's name for a form whose title says nothing; an alert
    // is announced whenever it shows.
    const char* accessibleName = nullptr;
    AccessibleRole accessibleRole = AccessibleRole::Window;
    // The control the keyboard is in when the form first shows; -1: none.
    int firstFocus = -1;
};

// An entry of a right-click menu.
struct MenuEntry {
    const char* text;
    Handler handler;
};

// A control of a form, named by its form and role.
struct Control {
    const FormDescription* form;
    int role;
};

}  // namespace WindowRuntime
