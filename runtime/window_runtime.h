#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/form.h"
#include "runtime/list_items.h"

// The GUI run time: builds forms from their descriptions, dispatches events to
// the handlers and offers these operations. User interface thread only; all
// texts are UTF-8, and reach Windows as UTF-16 whatever its code page.
namespace WindowRuntime {

// Initialises the run time: COM apartment, common controls, GDI+ for the
// backgrounds, and the fatal-error report.
void Initialize();
// Creates the start-up form hidden, runs its creation handler and the event
// loop; closing that form ends the program. Returns the exit code.
int RunProgram(const FormDescription& startup);
void RegisterExitRoutine(Handler routine);
// Creates the form, runs its creation handler, shows it. Modal: returns once
// the form has been closed. Loading a form that is already open shows it
// again and restarts its timers.
void LoadForm(const FormDescription& form, bool modal);
// Not modal, and owned by the owner form's window: it stays in front of the
// owner and is hidden and shown again as the owner is minimised and restored.
void LoadForm(const FormDescription& form, const FormDescription& owner);
// The form is hidden at once and no longer counts as loaded; it is
// destroyed once the event loop has nothing else to do.
void CloseForm(const FormDescription& form);
bool IsFormLoaded(const FormDescription& form);

void SetControlVisible(Control control, bool visible);
void SetControlVisible(const FormDescription& form, bool visible);
bool IsControlVisible(Control control);
void SetControlText(Control control, std::string_view text);
std::string GetControlText(Control control);
void SetLabelTextColor(Control label, std::uint32_t bgrColor);
std::uint32_t GetLabelTextColor(Control label);
void SetFormBackground(const FormDescription& form, const ImageBytes& image);
const ImageBytes* GetFormBackground(const FormDescription& form);
// The scale of the display the form is on, in dots per inch (96 at 100%); 96
// for a form not loaded. Its controls' places and fonts follow it by
// themselves; pictures the program gives controls itself are to be drawn for it.
unsigned GetFormDpi(const FormDescription& form);
// Composes the hidden form's page, its visible controls included, off screen
// and keeps it: the form's next showing puts the page on the screen in one
// copy and leaves nothing to paint. Prepared last, once the form looks as it
// should: the run time's operations that change the form's look (background,
// a control's visibility, text, colour, picture, redraw) drop the page, and
// the form is then painted as usual when shown.
void PrepareFormPage(const FormDescription& form);
bool HasPreparedPage(const FormDescription& form);
// What a form shows changes in one step while one of these lives: a page's
// new background and the controls it shows and hides are not drawn one by
// one, but together, once the last open update goes (before its destructor
// returns).
class FormUpdate {
  public:
    explicit FormUpdate(const FormDescription& form);
    ~FormUpdate();
    FormUpdate(const FormUpdate&) = delete;
    FormUpdate& operator=(const FormUpdate&) = delete;

  private:
    const FormDescription* form_;
};
enum class FormState { Normal, Minimised };
void SetFormState(const FormDescription& form, FormState state);
// 0 stops the timer, above 0 restarts it with that period.
void SetTimerPeriod(Control timer, int milliseconds);
HWND GetControlHandle(Control control);  // null for a timer or a form not loaded
HWND GetControlHandle(const FormDescription& form);
void RedrawControl(Control control);
void FocusControl(Control control);
// A tooltip over the control while the pointer rests on it; empty removes it.
void SetControlTooltip(Control control, std::string_view text);
std::string GetControlTooltip(Control control);
// What a screen reader hears as the control's name in place of what the
// form's table gives; empty goes back to that. A shown control's new name is
// announced.
void SetControlAccessibleName(Control control, std::string_view name);
std::string GetControlAccessibleName(Control control);
// A window the program made outside the forms (a skin's picture box) is heard
// by a screen reader as this until it goes; `value`, where given, is asked
// each time it is read.
struct WindowAccessibility {
    const char* name;
    AccessibleRole role;
    std::string (*value)() = nullptr;
};
void SetWindowAccessibility(HWND window, const WindowAccessibility& facts);
// Tells a screen reader that the shown control has just appeared with what
// it says, wherever the focus is.
void AnnounceControl(Control control);
// Whether a label shows the text on one line within its width, in its font.
bool TextFitsLabel(Control label, std::string_view text);
// Whether a label shows the whole text, wrapped at its words as it draws
// them, within its width and height.
bool TextFitsLabelArea(Control label, std::string_view text);
// The same within the label's top `height` pixels, where another control
// lies over the rest of it.
bool TextFitsLabelArea(Control label, std::string_view text, int height);
// The text as CF_UNICODETEXT, the form the clipboard's owner; false when the
// clipboard could not be had, after trying for about a second while another
// program held it.
bool CopyTextToClipboard(const FormDescription& owner, std::string_view text);
std::wstring ReadClipboardText();
// Shows the entries at the pointer and runs the chosen one's handler.
void ShowContextMenu(const FormDescription& form, std::span<const MenuEntry> entries);
// Picture boxes: the image shown, stretched to the box; nullptr clears it.
void SetPictureImage(Control picture, const ImageBytes* image);
const ImageBytes* GetPictureImage(Control picture);

// Modal message box; flags as MessageBoxW's (MB_ICONERROR | MB_OK for an error).
int ShowMessage(std::string_view text, int flags, std::string_view caption);
// The program's one kind of error report: error icon, OK, caption "错误".
void ShowErrorMessage(std::string_view text);
// Runs the exit routines once and ends the process.
[[noreturn]] void EndProgram(int code);
// Dispatches the messages already waiting in the thread's queue.
void ProcessPendingEvents();

std::string GetRunDirectory();           // no trailing backslash
bool FileExists(std::string_view path);  // files and directories
void OpenInBrowser(std::string_view address);
// The selected drive's letter, upper case, as a one-character text; the
// process's current drive when nothing is selected.
std::string GetSelectedDrive(Control driveBox);

void ListDeleteAll(Control list);
// The list shows the rows in place of its items, reading their texts only
// for the rows it draws; its selection and scroll position start afresh.
// Such a list takes no inserted items or texts until ListDeleteAll.
void ListSetRows(Control list, std::shared_ptr<const ListRows> rows);
// An empty-text item; -1 for a list showing given rows.
int ListInsertItem(Control list, int position, std::int32_t data);
// Columns the list does not have are ignored.
void ListSetItemText(Control list, int index, int column, std::string_view text);
std::string ListGetItemText(Control list, int index, int column);
std::int32_t ListGetItemData(Control list, int index);  // 0 if no such item
int ListGetItemCount(Control list);
void ListEnsureVisible(Control list, int index);
int ListGetCurrentItem(Control list);              // first selected index, or -1
void ListSetCurrentItem(Control list, int index);  // selected and focused
// A column after the list's own, its texts the rows' next column; nullptr
// takes it away. The column lives as long as the program.
void ListSetExtraColumn(Control list, const ListColumn* column);

}  // namespace WindowRuntime
