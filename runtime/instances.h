#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/display_scale.h"
#include "runtime/form.h"
#include "runtime/list_items.h"
#include "runtime/testing.h"
#include "win/gdi.h"

// The run time's own record of the forms and controls it built. Internal to
// runtime/: the control-kind files and the mechanism share it.
namespace WindowRuntime::Detail {

// Private messages.
constexpr UINT kPaintBackground = WM_APP + 1;  // wParam: HDC, lParam: the child asking
constexpr UINT kRunDeferred = WM_APP + 3;      // lParam: the control whose kind put work off
constexpr UINT kRaiseOwnedForms = WM_APP + 4;

struct FormInstance;

struct ControlInstance {
    const ControlDescription* desc = nullptr;
    FormInstance* form = nullptr;
    HWND hwnd = nullptr;
    win::Font font;
    std::uint32_t color = kBlack;
    bool hovered = false;  // a link label with the pointer over its text
    const ImageBytes* image = nullptr;
    int timerPeriod = 0;
    // Lists: the run time's own items, the rows given to the list in their
    // place (ListSetRows), and how many rows the control has been told of.
    std::unique_ptr<ListItems> items;
    std::shared_ptr<const ListRows> givenRows;
    int shownCount = 0;
    bool syncPosted = false;
    bool settingSelection = false;  // inside ListSetCurrentItem
    std::wstring tooltip;           // the text its tool points at
    // Set by the program (SetControlAccessibleName): a screen reader's name
    // in place of the table's; empty: the table's.
    std::wstring accessibleName;
    // A column shown after the table's, where one is (ListSetExtraColumn).
    const ListColumn* extraColumn = nullptr;
};

struct FormInstance {
    const FormDescription* desc = nullptr;
    HWND hwnd = nullptr;
    std::vector<std::unique_ptr<ControlInstance>> controls;
    const ImageBytes* background = nullptr;
    bool startup = false;
    // The scale of the monitor the form is on: every figure of its table is
    // scaled to it (ScaleToDpi) and its pictures are the ones drawn for it.
    unsigned dpi = kBaseDpi;
    // The child that had the focus when the form last lost the activation.
    HWND lastFocus = nullptr;
    // FormUpdate: how many are open, and whether the outermost stopped the
    // form's redrawing (a hidden form is left alone).
    int updatesOpen = 0;
    bool redrawStopped = false;
    // The tooltip window for the form's controls, made when first needed,
    // and the font it draws with.
    HWND tooltip = nullptr;
    win::Font tooltipFont;
    // The hidden form's page composed ahead of its showing (PrepareFormPage);
    // empty once shown or changed. With it, the windows whose frame it holds.
    win::DibSection preparedPage;
    std::vector<HWND> framesOnPage;
    // Something the page shows has changed since the outermost FormUpdate
    // opened: its end composes the page again only then.
    bool pageChanged = false;
    // Closed (CloseForm): hidden, its timers stopped, and destroyed once the
    // event loop has nothing else to do.
    bool closing = false;
    // The program wants it on the screen: shown and neither hidden nor
    // closed since. The system hides a minimised owner's forms; these come
    // back with it.
    bool meantShown = false;
    // The window's top-left corner on the screen when it last moved while
    // not minimised: the forms it owns follow its moves from there.
    std::optional<POINT> place;
    // Where a menu asked for by the form's WM_CONTEXTMENU opens, on the screen.
    std::optional<POINT> menuAt;
};

struct State {
    std::vector<std::unique_ptr<FormInstance>> forms;
    std::vector<Handler> exitRoutines;
    bool ending = false;
    Testing::MessageHook messageHook;
    Testing::BrowserHook browserHook;
    Testing::MenuHook menuHook;
    POINT lastMenuAt{};
};

State& S();

FormInstance* FindForm(const FormDescription* desc);  // null when not loaded
FormInstance* FormOfWindow(HWND hwnd);
ControlInstance* FindControl(Control control);
ControlInstance* ControlOfWindow(HWND hwnd);
HWND WindowOf(Control control);

// Creates the form hidden with all its controls, owned by `owner` if given;
// the creation handler is the caller's to run.
FormInstance* CreateForm(const FormDescription& desc, bool startup, HWND owner = nullptr);
void ShowForm(FormInstance& form);  // shown, brought forward and painted
// The form and its controls laid out for a new scale, the form's window at
// `place`: sizes, places, fonts, then the form's own handler.
void ScaleForm(FormInstance& form, unsigned dpi, const RECT& place);
// A figure of the form's table at the form's scale.
inline int Scaled(const FormInstance& form, int value) {
    return ScaleToDpi(value, form.dpi);
}
// The form's client area composed into its page off screen: its background,
// and every visible control printed where it lies. False where no page could
// be made.
bool ComposePage(FormInstance& form);
// A hidden form with a prepared page shown from it; false, and nothing done,
// for any other.
bool ShowPreparedPage(FormInstance& form);
// The shown form's page composed afresh and put on the screen in one copy;
// false, and nothing done, for a hidden form or where no page could be made.
bool ComposeShownForm(FormInstance& form);
// Something the form's page shows has changed: a prepared page no longer
// shows it as it is.
void ForgetPreparedPage(const FormDescription* form);
void DispatchOne(MSG& msg);

// Every handler of the program runs through here: an exception that escapes
// it becomes the fatal error report instead of unwinding through the
// system's frames.
void CallHandler(Handler handler);

// Where the menu that WM_CONTEXTMENU asks for opens: at the pointer for a
// click, at the focused control or the form's middle for the keyboard.
POINT ContextMenuPlace(const FormInstance& form, LPARAM lParam);

// A control's font: the face (nullptr: the run time's default) with Chinese
// glyphs, its height in pixels at 96 DPI (0: the default) scaled.
win::Font MakeControlFont(const char* face, int height, unsigned dpi);
// The form's tooltip wraps its lines and takes its font at the form's scale.
void ScaleTooltip(FormInstance& form);
// A control's tooltip covers its place only while it shows.
void SyncTooltipArea(ControlInstance& c);
// The pointer's messages to the form, passed on to its tooltip.
void RelayToTooltip(const FormInstance& form, UINT message, WPARAM wParam, LPARAM lParam);
// The same to a control that takes the pointer itself, not letting it through
// to the form as a label does.
void RelayToTooltip(const ControlInstance& c, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace WindowRuntime::Detail
