#include "AboutDlg.h"

#include "KxUtilityApp.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VERSION, m_staticVersion);
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // One string for both texts: a string the library lacks leaves the
  // previous text in place.
  CString str;
  str.LoadString(IDS_PRODUCT_TITLE);
  AppendEditionAndVersion(str);
  m_staticVersion.SetWindowText(str);
  str.LoadString(IDS_ABOUT_CAPTION);
  SetWindowText(str);
  return TRUE;
}
