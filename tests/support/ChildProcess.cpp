#include "ChildProcess.h"

#include <psapi.h>

#include "TestEnv.h"

namespace kxtest {

bool ChildProcess::Start(const std::wstring& exe, const std::wstring& folder) {
  if (m_process.IsValid()) return false;
  // CreateProcessW may write to its command line: it needs a buffer of its own.
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &si, &pi))
    return false;
  const CHandle thread(pi.hThread);  // closed at once: only the process is waited for
  m_process.Attach(pi.hProcess);
  m_id = pi.dwProcessId;
  m_threadId = pi.dwThreadId;
  return true;
}

bool ChildProcess::WaitForExit(DWORD ms) {
  return !m_process.IsValid() || WaitForSingleObject(m_process.Get(), ms) == WAIT_OBJECT_0;
}

bool ChildProcess::WaitForMainModule(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    HMODULE module = nullptr;
    DWORD needed = 0;
    wchar_t name[MAX_PATH];
    if (m_process.IsValid() &&
        K32EnumProcessModules(m_process.Get(), &module, sizeof(module), &needed) &&
        K32GetModuleBaseNameW(m_process.Get(), module, name, MAX_PATH) > 0)
      return true;
    if (HasEnded() || GetTickCount64() >= end) return false;
    Sleep(50);
  }
}

void ChildProcess::End() {
  if (!m_process.IsValid()) return;
  if (WaitForSingleObject(m_process.Get(), 0) != WAIT_OBJECT_0) {
    TerminateProcess(m_process.Get(), 1);
    WaitForSingleObject(m_process.Get(), 10000);
  }
  m_process.Close();
  m_id = 0;
  m_threadId = 0;
}

::testing::AssertionResult StartRunning(ChildProcess& process, const std::wstring& exe,
                                        const std::wstring& folder) {
  const std::string name = ::testing::PrintToString(exe);
  if (!process.Start(exe, folder))
    return ::testing::AssertionFailure()
           << name << " does not start (error " << GetLastError() << ")";
  if (!process.WaitForMainModule(kStartMs))
    return ::testing::AssertionFailure() << name << " ended or never showed its module";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartCore(ChildProcess& core, const std::wstring& folder) {
  return StartRunning(core, BuildPath(folder + L"/kxcore.exe"), BuildPath(folder));
}

}  // namespace kxtest
