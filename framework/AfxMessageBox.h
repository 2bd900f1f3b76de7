#pragma once
// AfxMessageBox: the layer's message boxes, by text or by string of the
// resource module. A hook, when set, answers in place of the box (tests).

#include <windows.h>

#include <functional>

// Gets the text and the type (MB_*) of the box; returns the button (IDOK...).
using AfxMessageBoxHook = std::function<int(LPCWSTR lpszText, UINT nType)>;

// Sets the hook (an empty one restores the real boxes); gives the previous one.
AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook);

// The button pressed, 0 when the box cannot be shown. The owner is the
// thread's active window, else the application's main window, else none.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// String nIDPrompt of the resource module (AfxGetResourceHandle); a string
// that the module lacks gives an empty text.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
