#pragma once
// Looks at and works the windows of another process, as a user or an
// accessibility tool would: only with messages that the system carries across
// processes, or with memory allocated in the other process where a control's
// message takes a pointer. Every wait is bounded.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kxe2e {

// How long any one expected change may take before a test gives up on it.
constexpr DWORD kWaitMs = 20000;

// Polls until done() answers true or the time is up; the result is done()'s last answer.
bool WaitFor(const std::function<bool()>& done, DWORD ms = kWaitMs);

// The visible top-level dialog-class (#32770) windows of a process.
std::vector<HWND> TopLevelDialogs(DWORD processId);

std::wstring ClassName(HWND window);
// The text as the window itself answers WM_GETTEXT; empty when it does not answer.
std::wstring WindowText(HWND window);
// A child dialog (#32770) of the parent that holds a control with the identifier.
HWND ChildDialogWith(HWND parent, int controlId);

bool IsChecked(HWND button);
// Clicks a button the way the mouse does (BM_CLICK), and waits until it is handled.
bool Click(HWND button);
// Clicks a push button of a dialog without waiting for its handler: a handler
// that opens a modal box would not return until the box is answered.
bool PostClick(HWND dialog, int controlId);

int TabCount(HWND tab);
int TabSelection(HWND tab);
// The label of a tab item. The tab control lives in the process behind the
// handle, which needs PROCESS_VM_OPERATION, PROCESS_VM_READ and PROCESS_VM_WRITE.
std::wstring TabText(HANDLE process, HWND tab, int index);

// A message box as it shows: its text (the text of its static controls) and
// whether it shows an icon.
struct ShownBox {
  HWND window = nullptr;
  std::wstring text;
  bool hasIcon = false;
};
ShownBox ReadBox(HWND box);
// Waits for a visible top-level dialog of the process that is not one of the
// known windows, and reads it.
bool WaitForBox(DWORD processId, const std::vector<HWND>& known, ShownBox* box, DWORD ms = kWaitMs);
// Presses the box's OK button (or its only button) and waits until the box is gone.
bool Answer(const ShownBox& box);

}  // namespace kxe2e
