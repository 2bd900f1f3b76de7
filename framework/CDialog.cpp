#include "CDialog.h"

#include <exception>

#include "AfxMessageBox.h"
#include "CException.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// What the user sees of an error that no handler caught.
void ReportHandlerError(LPCWSTR lpszCause) {
  AfxMessageBox(lpszCause && *lpszCause ? lpszCause : L"The operation could not be completed.",
                MB_OK | MB_ICONSTOP);
}

void ReportHandlerError(const CException& e) {
  WCHAR szCause[512] = L"";
  if (!e.GetErrorMessage(szCause, ARRAYSIZE(szCause))) szCause[0] = L'\0';
  ReportHandlerError(szCause);
}

void ReportHandlerError(const std::exception& e) {
  WCHAR szCause[512] = L"";
  if (!::MultiByteToWideChar(CP_ACP, 0, e.what(), -1, szCause, ARRAYSIZE(szCause)))
    szCause[0] = L'\0';
  szCause[ARRAYSIZE(szCause) - 1] = L'\0';
  ReportHandlerError(szCause);
}

// Messages whose result a dialog procedure returns itself rather than
// through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return true;
    default:
      return false;
  }
}

}  // namespace

HWND CDialog::OwnerWindow() const {
  if (m_pParentWnd) return m_pParentWnd->m_hWnd;
  CWinApp* pApp = AfxGetApp();
  CWnd* pMainWnd = pApp ? pApp->m_pMainWnd : nullptr;
  if (pMainWnd && pMainWnd != this && ::IsWindow(pMainWnd->m_hWnd)) return pMainWnd->m_hWnd;
  return nullptr;
}

INT_PTR CDialog::DoModal() {
  HINSTANCE hInst = AfxGetResourceHandle();
  LPCWSTR lpszTemplate = MAKEINTRESOURCEW(m_nIDTemplate);
  if (m_hWnd || !::FindResourceW(hInst, lpszTemplate, RT_DIALOG)) return -1;
  return ::DialogBoxParamW(hInst, lpszTemplate, OwnerWindow(), &CDialog::DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (m_hWnd) return FALSE;
  m_nIDTemplate = nIDTemplate;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  HWND hWnd =
      ::CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDTemplate), OwnerWindow(),
                           &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  return hWnd != nullptr;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

INT_PTR CALLBACK CDialog::DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = nullptr;
  if (message == WM_INITDIALOG) {
    pWnd = reinterpret_cast<CDialog*>(lParam);
    if (!pWnd || !pWnd->Attach(hDlg)) return FALSE;
  } else {
    pWnd = FromHandlePermanent(hDlg);
  }
  // Messages before WM_INITDIALOG (WM_SETFONT) have no object yet.
  if (!pWnd) return FALSE;

  MessageFrame frame = {hDlg, message, FALSE, CurrentFrame()};
  CurrentFrame() = &frame;
  BOOL bHandled = FALSE;
  LRESULT lResult = 0;
  try {
    if (message == WM_INITDIALOG) {
      bHandled = TRUE;
      lResult = static_cast<CDialog*>(pWnd)->OnInitDialog();
    } else {
      bHandled = pWnd->DispatchMsg(message, wParam, lParam, &lResult);
    }
  } catch (const CException& e) {
    ReportHandlerError(e);
    bHandled = TRUE;
    lResult = 0;
  } catch (const std::exception& e) {
    ReportHandlerError(e);
    bHandled = TRUE;
    lResult = 0;
  } catch (...) {
    ReportHandlerError(nullptr);
    bHandled = TRUE;
    lResult = 0;
  }
  CurrentFrame() = frame.pOuter;
  // A failed WM_PAINT handler must not leave the window invalid: it would be
  // asked to paint again at once, forever.
  if (message == WM_PAINT && bHandled && !frame.bDefault) ::ValidateRect(hDlg, nullptr);
  if (message == WM_NCDESTROY) pWnd->OnWindowGone();

  if (!bHandled || frame.bDefault) return FALSE;
  if (ReturnsResultDirectly(message)) return static_cast<INT_PTR>(lResult);
  ::SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, lResult);
  return TRUE;
}
