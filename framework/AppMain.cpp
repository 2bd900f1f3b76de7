// The entry of a GUI program built on the layer (linked with -municode). It is
// alone in this source so that programs with a main of their own, the test
// programs among them, never pull it in.

#include "CWinApp.h"

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return -1;
  pApp->m_hInstance = hInstance;
  if (!pApp->InitInstance()) return pApp->ExitInstance();
  return pApp->Run();
}
