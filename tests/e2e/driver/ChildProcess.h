#pragma once
// A program that a test starts and that ends with the test, whatever happens:
// the destructor terminates a process that is still running and waits for it.

#include <windows.h>

#include <string>

#include "CHandle.h"

namespace kxe2e {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { End(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program with no arguments, in the given working folder.
  // False when it cannot be started or a process is held already.
  bool Start(const std::wstring& exe, const std::wstring& folder);
  // True when the process has ended within the time.
  bool WaitForExit(DWORD ms);
  bool HasEnded() { return WaitForExit(0); }
  // True once the process's module list can be read from outside, as a
  // process list shows it by name: a new process maps its modules only as it
  // starts up.
  bool WaitForMainModule(DWORD ms);
  // Terminates the process if it still runs, waits for it, lets it go.
  void End();

  bool IsStarted() const { return m_process.IsValid(); }
  DWORD Id() const { return m_id; }
  HANDLE Handle() const { return m_process.Get(); }

 private:
  CHandle m_process;
  DWORD m_id = 0;
};

}  // namespace kxe2e
