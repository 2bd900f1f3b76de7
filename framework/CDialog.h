#pragma once
// CDialog: modal and modeless dialogs from templates of the resource module.
//
// Every dialog of the layer has the one dialog procedure CDialog::DialogProc.
// It finds the dialog's object, dispatches the message through its message
// map, and catches whatever a handler throws: a class-library exception is
// shown in a stop box with the text of its cause, and the dialog goes on.

#include <windows.h>

#include "CWnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
      : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

  // Runs the dialog of the template until EndDialog; EndDialog's result,
  // -1 when the resource module lacks the template or the dialog cannot be
  // made. The owner is the parent given to the constructor, else the
  // application's main window when it has one, else none.
  virtual INT_PTR DoModal();

  // Makes a modeless dialog of template nIDTemplate, a child when the
  // template says so; FALSE when the template is missing or this object
  // already has a window. pParentWnd null: the main window as for DoModal.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  void EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

  // WM_INITDIALOG: binds the controls (UpdateData(FALSE)); TRUE lets the
  // dialog manager set the focus.
  virtual BOOL OnInitDialog();

  static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // IDOK: UpdateData(TRUE), then EndDialog(IDOK). IDCANCEL: EndDialog(IDCANCEL).
  virtual void OnOK();
  virtual void OnCancel();

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  HWND OwnerWindow() const;
};
