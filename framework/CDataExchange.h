#pragma once
// CDataExchange, the context of one UpdateData, and DDX_Control.

#include <windows.h>

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
  CWnd* m_pDlgWnd;          // the dialog whose controls are exchanged
};

// Binds control nIDC of the dialog to rControl the first time (it subclasses
// the control, so the object learns when the window goes); later exchanges
// leave a bound control as it is. A dialog without the control leaves
// rControl without a window.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
