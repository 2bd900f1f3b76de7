#include "AfxMessageBox.h"

#include <utility>

#include "CString.h"
#include "CWinApp.h"
#include "CWnd.h"

namespace {

AfxMessageBoxHook& Hook() {
  static AfxMessageBoxHook hook;
  return hook;
}

HWND MessageBoxOwner() {
  if (HWND hWndActive = ::GetActiveWindow()) return hWndActive;
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd && ::IsWindow(pApp->m_pMainWnd->m_hWnd))
    return pApp->m_pMainWnd->m_hWnd;
  return nullptr;
}

}  // namespace

AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT) {
  // A copy: the hook may set another one while it runs.
  if (AfxMessageBoxHook hook = Hook()) return hook(lpszText ? lpszText : L"", nType);
  // The caption is the program's file name without its extension.
  WCHAR szCaption[MAX_PATH] = L"";
  DWORD nLength = ::GetModuleFileNameW(nullptr, szCaption, ARRAYSIZE(szCaption));
  LPCWSTR lpszCaption = szCaption;
  if (nLength == 0 || nLength >= ARRAYSIZE(szCaption)) {
    lpszCaption = nullptr;
  } else {
    for (LPWSTR p = szCaption; *p; ++p)
      if (*p == L'\\' || *p == L'/') lpszCaption = p + 1;
    if (LPWSTR pDot = wcsrchr(szCaption, L'.'); pDot && pDot > lpszCaption) *pDot = L'\0';
  }
  return ::MessageBoxW(MessageBoxOwner(), lpszText, lpszCaption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString strPrompt;
  strPrompt.LoadString(nIDPrompt);
  return AfxMessageBox(strPrompt, nType, nIDHelp);
}
