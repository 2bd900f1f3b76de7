#pragma once
// A program that a test starts and that ends with the test, whatever happens:
// the destructor terminates a process that is still running and waits for it.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "CHandle.h"

namespace kxtest {

// How long a started program may take to show in a process list.
constexpr DWORD kStartMs = 20000;

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { End(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program with no arguments, in the given working folder (this
  // process's own when empty). False when it cannot be started or a process
  // is held already.
  bool Start(const std::wstring& exe, const std::wstring& folder = std::wstring());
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
  // The first thread's id, for PostThreadMessage.
  DWORD ThreadId() const { return m_threadId; }
  HANDLE Handle() const { return m_process.Get(); }

 private:
  CHandle m_process;
  DWORD m_id = 0;
  DWORD m_threadId = 0;
};

// Starts the program and waits until a process list shows it by name.
::testing::AssertionResult StartRunning(ChildProcess& process, const std::wstring& exe,
                                        const std::wstring& folder = std::wstring());

// Starts <build>\<folder>\kxcore.exe in its folder, as StartRunning does: the
// stand-in as the build makes it, or a staged copy.
::testing::AssertionResult StartCore(ChildProcess& core,
                                     const std::wstring& folder = L"product/kxcore");

}  // namespace kxtest
