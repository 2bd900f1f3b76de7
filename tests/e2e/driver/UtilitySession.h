#pragma once
// One run of the staged KxUtility.exe, driven from outside like a user would:
// its windows are found by process and class, its buttons pressed and its
// message boxes read and answered. The process ends with the session.

#include "ChildProcess.h"
#include "RemoteUi.h"
#include "resource.h"

#include <windows.h>

#include <string>

namespace kxe2e {

// A file of a stage folder of the build tree: <build>\<stage>\<file>.
std::wstring StagePath(const std::wstring& stage, const std::wstring& file);

class UtilitySession {
 public:
  UtilitySession() = default;
  UtilitySession(const UtilitySession&) = delete;
  UtilitySession& operator=(const UtilitySession&) = delete;

  // Starts <build>\<stage>\KxUtility.exe in its own folder.
  bool Start(const std::wstring& stage = L"stage");
  // Waits for the main dialog: the process's visible top-level dialog that
  // holds the tab control. Finds its pages too.
  bool WaitForMainWindow();
  // Waits for a top-level dialog of the process other than the main dialog.
  bool WaitForBox(ShownBox* box, DWORD ms = kWaitMs);
  // Presses the clean button of a page and waits for the box it opens.
  bool Clean(HWND page, ShownBox* box);
  // Moves the tab selection with the arrow keys, as the keyboard does, until
  // the tab is selected; the tab control tells the dialog by TCN_SELCHANGE.
  bool SelectTab(int index);
  // Closes the main dialog with its close box and waits for the process to end.
  bool Close();

  kxtest::ChildProcess& Process() { return m_process; }
  HWND Main() const { return m_main; }
  HWND Tab() const { return GetDlgItem(m_main, IDC_TAB); }
  HWND SettingsPage() const { return ChildDialogWith(m_main, IDC_CORE_SETTINGS); }
  HWND FilePage() const { return ChildDialogWith(m_main, IDC_KEEP_FILE); }

 private:
  kxtest::ChildProcess m_process;
  HWND m_main = nullptr;
};

}  // namespace kxe2e
