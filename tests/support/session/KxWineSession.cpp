// Holds a Wine session open while the tests run.
//
//   kxwinesession.exe          waits until stopped (at most a few hours)
//   kxwinesession.exe --ready  exit code 0 once the waiting copy is up
//   kxwinesession.exe --stop   ends the waiting copy; 0 also when none runs
//
// Wine ends its service processes and the desktop process when the last
// program of the prefix ends, and starts them again with the next program.
// Those processes inherit the standard handles of the program that started
// them, so CTest, which reads a test's output to its end, would wait for them
// too: every test that ran alone paid for a start of the session, and the
// first tests of a run lasted as long as the whole run. This program starts
// them once, with no output of its own, and keeps them.

#include <windows.h>

#include "CHandle.h"

namespace {

const wchar_t kStopEvent[] = L"Local\\KxWineSessionStop";

// A copy left behind by an interrupted run ends on its own.
constexpr DWORD kLongestRunMs = 6 * 60 * 60 * 1000;

int Wait() {
  const CHandle stop(CreateEventW(nullptr, TRUE, FALSE, kStopEvent));
  if (!stop.IsValid()) return 1;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;
  GetDesktopWindow();  // starts the desktop process now, outside any test
  WaitForSingleObject(stop.Get(), kLongestRunMs);
  return 0;
}

int Signal(bool bStop) {
  const CHandle stop(OpenEventW(EVENT_MODIFY_STATE, FALSE, kStopEvent));
  if (!stop.IsValid()) return bStop ? 0 : 1;
  if (bStop) SetEvent(stop.Get());
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR pszCmdLine, int) {
  if (lstrcmpiA(pszCmdLine, "--ready") == 0) return Signal(false);
  if (lstrcmpiA(pszCmdLine, "--stop") == 0) return Signal(true);
  return Wait();
}
