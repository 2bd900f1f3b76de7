#pragma once
// CWinApp: the application object. A program has exactly one, a global whose
// constructor makes it the current application (AfxGetApp); the layer's
// wWinMain (AppMain.cpp) runs it.

#include <windows.h>

#include "CCmdTarget.h"

class CWnd;

class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  // Set by wWinMain before InitInstance.
  HINSTANCE m_hInstance = nullptr;
  // The application's main window, when it has one; not owned.
  CWnd* m_pMainWnd = nullptr;

  // The application's set-up. TRUE goes on with the message loop (Run),
  // FALSE ends the program with the result of ExitInstance.
  virtual BOOL InitInstance();
  // Runs the message loop until WM_QUIT, then gives ExitInstance's result.
  virtual int Run();
  // The application's clean-up; its result is the program's exit code.
  virtual int ExitInstance();

  DECLARE_MESSAGE_MAP()
};
