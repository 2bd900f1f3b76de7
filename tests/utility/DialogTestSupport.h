#pragma once
// What the tests of the utility's dialogs share beside tests/support (whose
// resource library and message-box recorder come along): the product
// environment of theApp, a watch on dialogs that open while a handler runs,
// and the steps a user takes on a page's controls.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Afx.h"
#include "KxUtilityApp.h"
#include "MessageBoxRecorder.h"
#include "ResourceLibrary.h"
#include "TestEnv.h"

namespace kxtest {

// The members of theApp that start-up writes, and the resource source, as
// they were when the snapshot was taken; Restore puts them back.
struct AppSnapshot {
  AppSnapshot()
      : nEditionFlags(theApp.m_nEditionFlags),
        nProductType(theApp.m_nProductType),
        nCoreMajorVersion(theApp.m_nCoreMajorVersion),
        nProductVersion(theApp.m_nProductVersion),
        nMinorVersion(theApp.m_nMinorVersion),
        strEdition(theApp.m_strEdition),
        strDataFolder(theApp.m_strDataFolder),
        strConfigFolder(theApp.m_szConfigFolder),
        bEnvLoaded(theApp.m_bEnvLoaded),
        hResDll(theApp.m_hResDll),
        hInstance(theApp.m_hInstance),
        pMainWnd(theApp.m_pMainWnd),
        hResource(AfxGetResourceHandle()) {}

  void Restore() const {
    theApp.m_nEditionFlags = nEditionFlags;
    theApp.m_nProductType = nProductType;
    theApp.m_nCoreMajorVersion = nCoreMajorVersion;
    theApp.m_nProductVersion = nProductVersion;
    theApp.m_nMinorVersion = nMinorVersion;
    theApp.m_strEdition = strEdition;
    theApp.m_strDataFolder = strDataFolder;
    wcscpy_s(theApp.m_szConfigFolder, strConfigFolder.c_str());
    theApp.m_bEnvLoaded = bEnvLoaded;
    theApp.m_hResDll = hResDll;
    theApp.m_hInstance = hInstance;
    theApp.m_pMainWnd = pMainWnd;
    AfxSetResourceHandle(hResource);
  }

  int nEditionFlags, nProductType, nCoreMajorVersion, nProductVersion, nMinorVersion;
  CString strEdition, strDataFolder;
  std::wstring strConfigFolder;
  BOOL bEnvLoaded;
  HINSTANCE hResDll, hInstance;
  CWnd* pMainWnd;
  HINSTANCE hResource;
};

// theApp's product environment as a ZR4 build of product version 8 sets it,
// with the given data folder; the previous values come back afterwards.
class AppEnvironment {
 public:
  explicit AppEnvironment(const std::wstring& dataFolder = L"") {
    theApp.m_nEditionFlags = KXBUILD_EDITION_FLAGS;
    theApp.m_nProductType = KXBUILD_PRODUCT_TYPE;
    theApp.m_nProductVersion = 8;
    theApp.m_strEdition = KXBUILD_EDITION;
    theApp.m_strDataFolder = dataFolder.c_str();
    theApp.m_bEnvLoaded = TRUE;
  }
  ~AppEnvironment() { m_previous.Restore(); }
  AppEnvironment(const AppEnvironment&) = delete;
  AppEnvironment& operator=(const AppEnvironment&) = delete;

 private:
  AppSnapshot m_previous;
};

// Calls onInit for every dialog of this thread right after its WM_INITDIALOG
// while the object lives: the way a test reaches a modal dialog that a
// handler opens (and closes it, e.g. by posting IDOK).
class DialogWatch {
 public:
  explicit DialogWatch(std::function<void(HWND)> onInit) : m_onInit(std::move(onInit)) {
    Current() = this;
    m_hHook =
        ::SetWindowsHookExW(WH_CALLWNDPROCRET, &DialogWatch::Hook, nullptr, ::GetCurrentThreadId());
  }
  ~DialogWatch() {
    if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
    Current() = nullptr;
  }
  DialogWatch(const DialogWatch&) = delete;
  DialogWatch& operator=(const DialogWatch&) = delete;

 private:
  static DialogWatch*& Current() {
    static DialogWatch* pCurrent = nullptr;
    return pCurrent;
  }
  static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam) {
    DialogWatch* pWatch = Current();
    if (nCode == HC_ACTION && pWatch) {
      const CWPRETSTRUCT* pMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
      if (pMsg->message == WM_INITDIALOG) pWatch->m_onInit(pMsg->hwnd);
    }
    return ::CallNextHookEx(pWatch ? pWatch->m_hHook : nullptr, nCode, wParam, lParam);
  }

  std::function<void(HWND)> m_onInit;
  HHOOK m_hHook = nullptr;
};

inline std::wstring WindowText(HWND hWnd) {
  WCHAR sz[512] = L"";
  ::GetWindowTextW(hWnd, sz, ARRAYSIZE(sz));
  return sz;
}

// Handles what is waiting in this thread's queue.
inline void PumpMessages() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

inline void Tick(HWND hDlg, int nID, bool bTicked = true) {
  ::SendDlgItemMessageW(hDlg, nID, BM_SETCHECK, bTicked ? BST_CHECKED : BST_UNCHECKED, 0);
}
inline bool IsTicked(HWND hDlg, int nID) {
  return ::SendDlgItemMessageW(hDlg, nID, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
// The clean button's click as the button reports it to its dialog.
inline void Click(HWND hDlg, int nID) {
  ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, nID)));
}
inline bool IsShown(HWND hDlg, int nID) {
  return (::GetWindowLongW(::GetDlgItem(hDlg, nID), GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace kxtest
