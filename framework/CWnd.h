#pragma once
// CWnd: a window object over an HWND.
//
// A CWnd is attached to at most one window and a window to at most one CWnd.
// The thread's handle map finds the object of a window (FromHandle), which is
// how the dialog procedure reaches the message maps. An attached window that
// is destroyed detaches itself (WM_NCDESTROY); a CWnd destroyed while its
// window still exists destroys the window.
//
// Most members are the Win32 call of the same name on m_hWnd, with the result
// passed on as the API gives it.

#include <windows.h>

#include "CCmdTarget.h"
#include "CString.h"

class CDataExchange;
class CMenu;
template <class THandle, class TObject>
class CHandleMap;

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  HWND m_hWnd = nullptr;

  CWnd() = default;
  ~CWnd() override;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT: implicit, as the platform's

  // The attached object of hWnd, else a temporary one owned by the thread's
  // map (valid until the window is gone); nullptr for a null handle.
  static CWnd* FromHandle(HWND hWnd);
  // The attached object of hWnd, nullptr when there is none.
  static CWnd* FromHandlePermanent(HWND hWnd);

  // FALSE when hWndNew is null, this object already has a window, or the
  // window already has an object.
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  // Attaches and routes the window's messages through this object, so that
  // it learns of the window's destruction. The dialog procedure dispatches
  // dialogs' messages; a subclassed control keeps its own window procedure.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  virtual BOOL DestroyWindow();

  // Data exchange: calls DoDataExchange; FALSE when it failed.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

  void SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
  int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
  }
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

  BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }

  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
  }
  void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
  void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
  void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
  // Both corners. MapWindowPoints with two points treats them as a rectangle
  // and keeps left < right in a mirrored (right-to-left) window.
  void ScreenToClient(LPRECT lpRect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
  }
  void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
  void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
  }

  // The window menu (bRevert FALSE) as a temporary CMenu, nullptr when the
  // window has none; bRevert TRUE restores the default menu and gives nullptr.
  CMenu* GetSystemMenu(BOOL bRevert) const;
  HICON SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
  }

 protected:
  // Binds controls (DDX_Control) and moves values; the base exchanges nothing.
  virtual void DoDataExchange(CDataExchange* pDX);

  // Handlers that message maps may name (ON_WM_SYSCOMMAND, ON_WM_PAINT,
  // ON_WM_QUERYDRAGICON). The base versions ask for the default processing.
  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon();

  // Asks for the window's default processing of the message being handled.
  // For a dialog that is the dialog manager's (DefDlgProc), which runs after
  // the handler returns; the result is then 0.
  LRESULT Default();

 private:
  friend class CDialog;
  friend class CHandleMap<HWND, CWnd>;

  // The message being dispatched to this thread's windows, innermost first.
  struct MessageFrame {
    HWND hWnd;
    UINT message;
    BOOL bDefault;  // a handler asked for the default processing
    MessageFrame* pOuter;
  };
  static MessageFrame*& CurrentFrame();

  void AttachTemporary(HWND hWnd) { m_hWnd = hWnd; }
  // WM_NCDESTROY: the window is gone.
  void OnWindowGone();
  static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

  WNDPROC m_pfnSuper = nullptr;  // the window procedure SubclassWindow replaced
};
