#include "CWnd.h"

#include "CDataExchange.h"
#include "CHandleMap.h"
#include "CMenu.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

CHandleMap<HWND, CWnd>& WindowMap() {
  thread_local CHandleMap<HWND, CWnd> map(&::IsWindow);
  return map;
}

// The platform forgets the main window when that window or its object goes.
void ForgetMainWindow(const CWnd* pWnd) {
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == pWnd) pApp->m_pMainWnd = nullptr;
}

}  // namespace

CWnd::~CWnd() {
  ForgetMainWindow(this);
  if (!m_hWnd) return;
  // Unhook first: the window's last messages must not reach a half-destroyed
  // object.
  HWND hWnd = m_pfnSuper ? UnsubclassWindow() : Detach();
  ::DestroyWindow(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd) { return WindowMap().FromHandle(hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return WindowMap().LookupPermanent(hWnd); }

BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew)) return FALSE;
  m_hWnd = hWndNew;
  WindowMap().SetPermanent(hWndNew, this);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  // A temporary object is not in the map; the handle may since have been
  // attached to a permanent one, which must stay.
  if (hWnd && FromHandlePermanent(hWnd) == this) WindowMap().RemovePermanent(hWnd);
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassProc)));
  if (!m_pfnSuper) {  // a window of another process
    Detach();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (m_pfnSuper) {
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
  }
  return Detach();
}

LRESULT CALLBACK CWnd::SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = FromHandlePermanent(hWnd);
  if (!pWnd || !pWnd->m_pfnSuper) return ::DefWindowProcW(hWnd, message, wParam, lParam);
  LRESULT lResult = ::CallWindowProcW(pWnd->m_pfnSuper, hWnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) pWnd->OnWindowGone();
  return lResult;
}

void CWnd::OnWindowGone() {
  Detach();
  m_pfnSuper = nullptr;
  ForgetMainWindow(this);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND hWnd = m_hWnd;
  BOOL bResult = ::DestroyWindow(hWnd);
  // A window that was only attached sends its WM_NCDESTROY to nobody here.
  if (m_hWnd == hWnd && !::IsWindow(hWnd)) OnWindowGone();
  return bResult;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::GetWindowText(CString& rString) const {
  int nLength = ::GetWindowTextLengthW(m_hWnd);
  ::GetWindowTextW(m_hWnd, rString.GetBufferSetLength(nLength), nLength + 1);
  rString.ReleaseBuffer();
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
  return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// ---------------------------------------------------------------------------
// Default processing

CWnd::MessageFrame*& CWnd::CurrentFrame() {
  thread_local MessageFrame* pFrame = nullptr;
  return pFrame;
}

LRESULT CWnd::Default() {
  MessageFrame* pFrame = CurrentFrame();
  if (pFrame && pFrame->hWnd == m_hWnd) pFrame->bDefault = TRUE;
  return 0;
}

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

void CWnd::OnPaint() { Default(); }

HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
