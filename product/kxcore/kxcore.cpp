// kxcore.exe stand-in: a program that does nothing until it is stopped, so
// that a process of that name exists for as long as a test needs one. It
// has no window; WM_QUIT posted to its thread or TerminateProcess ends it.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
