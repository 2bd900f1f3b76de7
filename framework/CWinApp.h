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

// The one application object, nullptr before its constructor has run.
CWinApp* AfxGetApp();
// The application's module: m_hInstance once set, the exe's own module before.
HINSTANCE AfxGetInstanceHandle();
// The module that dialog templates, strings and icons are loaded from:
// the last one given to AfxSetResourceHandle, AfxGetInstanceHandle() before.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The layer hosts no ActiveX controls; kept so that start-up code reads as usual.
void AfxEnableControlContainer(void* pCreator = nullptr);
