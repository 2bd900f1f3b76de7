#include "UtilitySession.h"

#include "TestEnv.h"

namespace kxe2e {

std::wstring StagePath(const std::wstring& stage, const std::wstring& file) {
  return kxtest::BuildPath(stage + L"\\" + file);
}

bool UtilitySession::Start(const std::wstring& stage) {
  return m_process.Start(StagePath(stage, L"KxUtility.exe"), kxtest::BuildPath(stage));
}

bool UtilitySession::WaitForMainWindow() {
  return WaitFor([&] {
    for (HWND window : TopLevelDialogs(m_process.Id()))
      if (GetDlgItem(window, IDC_TAB)) {
        m_main = window;
        return true;
      }
    return false;
  });
}

bool UtilitySession::WaitForBox(ShownBox* box, DWORD ms) {
  return kxe2e::WaitForBox(m_process.Id(), {m_main}, box, ms);
}

bool UtilitySession::Clean(HWND page, ShownBox* box) {
  return PostClick(page, IDC_CLEAN) && WaitForBox(box);
}

bool UtilitySession::SelectTab(int index) {
  HWND tab = Tab();
  for (int step = 0; step < 8; ++step) {
    int current = TabSelection(tab);
    if (current == index) return true;
    if (current < 0) return false;
    UINT key = current < index ? VK_RIGHT : VK_LEFT;
    PostMessageW(tab, WM_KEYDOWN, key, 1);
    PostMessageW(tab, WM_KEYUP, key, 1 | 0xC0000000);
    WaitFor([&] { return TabSelection(tab) != current; }, 2000);
  }
  return TabSelection(tab) == index;
}

bool UtilitySession::Close() {
  if (m_main) PostMessageW(m_main, WM_CLOSE, 0, 0);
  return m_process.WaitForExit(kWaitMs);
}

}  // namespace kxe2e
