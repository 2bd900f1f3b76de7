// A bare dialog program: one modal dialog from its template and nothing else.
// The start-up benchmark times it beside KxUtility.exe as the floor of what a
// dialog program costs to start under the same manifest.

#include <windows.h>

#include "BareDialog.h"

namespace {

INT_PTR CALLBACK BareDialogProc(HWND hDlg, UINT nMessage, WPARAM wParam, LPARAM) {
  switch (nMessage) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      // The default dialog procedure turns WM_CLOSE and Escape into IDCANCEL.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(hDlg, LOWORD(wParam));
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int) {
  return static_cast<int>(
      DialogBoxParamW(hInstance, MAKEINTRESOURCEW(IDD_BARE_DIALOG), nullptr, BareDialogProc, 0));
}
