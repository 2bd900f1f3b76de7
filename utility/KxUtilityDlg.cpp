#include "KxUtilityDlg.h"

#include <uxtheme.h>

#include "AboutDlg.h"
#include "KxUtilityApp.h"

BEGIN_MESSAGE_MAP(CKxUtilityDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, OnTcnSelchangeTab)
END_MESSAGE_MAP()

POINT CKxUtilityDlg::PagePosition(const RECT& rcDisplay, const RECT& rcPage) {
  const int nSpare = (rcDisplay.right - rcDisplay.left) - (rcPage.right - rcPage.left);
  return {rcDisplay.left + nSpare / 2, rcDisplay.top};
}

POINT CKxUtilityDlg::IconPosition(const RECT& rcClient, int cxIcon, int cyIcon) {
  return {(rcClient.right - rcClient.left - cxIcon + 1) / 2,
          (rcClient.bottom - rcClient.top - cyIcon + 1) / 2};
}

CKxUtilityDlg::CKxUtilityDlg() : CDialog(IDD) {
  m_hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
  m_pageIds.RemoveAll();
}

CKxUtilityDlg::~CKxUtilityDlg() = default;

void CKxUtilityDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TAB, m_tab);
  DDX_Control(pDX, IDOK, m_btnOK);
}

void CKxUtilityDlg::InsertTab(UINT nIDTemplate, const CString& strLabel) {
  m_tab.InsertItem(TCIF_TEXT, static_cast<int>(m_pageIds.GetSize()), strLabel, 0, 0);
  m_pageIds.Add(static_cast<int>(nIDTemplate));
}

BOOL CKxUtilityDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
    CString strAboutMenu;
    strAboutMenu.LoadString(IDS_ABOUTBOX);
    if (!strAboutMenu.IsEmpty()) {
      pSysMenu->AppendMenu(MF_SEPARATOR);
      pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
    }
  }

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  // One string for the title and then the button: a string the library
  // lacks leaves the previous text in place.
  CString str;
  str.LoadString(IDS_PRODUCT_TITLE);
  AppendEditionAndVersion(str);
  str += L" (";
  str += L"x64";
  str += L")";
  SetWindowText(str);
  str.LoadString(IDS_CLOSE);
  m_btnOK.SetWindowText(str);

  const BOOL bCleanPage = m_cleanPage.Create(CCleanPage::IDD, this);
  const BOOL bFileCleanPage = m_fileCleanPage.Create(CFileCleanPage::IDD, this);
  if (bCleanPage && bFileCleanPage) {
    CString strLabel;
    strLabel.LoadString(IDS_TAB_SETTINGS);
    InsertTab(CCleanPage::IDD, strLabel);

    RECT rcDisplay;
    m_tab.GetWindowRect(&rcDisplay);
    ScreenToClient(&rcDisplay);
    m_tab.AdjustRect(FALSE, &rcDisplay);
    RECT rcPage;
    m_cleanPage.GetWindowRect(&rcPage);
    ScreenToClient(&rcPage);
    const POINT pt = PagePosition(rcDisplay, rcPage);

    m_cleanPage.SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE);
    m_cleanPage.ShowWindow(SW_SHOW);

    if (theApp.m_bEnvLoaded) {
      strLabel.LoadString(IDS_TAB_FILES);
      InsertTab(CFileCleanPage::IDD, strLabel);
      m_fileCleanPage.SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE);
      m_fileCleanPage.ShowWindow(SW_HIDE);
    }
  }
  m_tab.SetCurSel(0);

  ::EnableThemeDialogTexture(m_hWnd, ETDT_ENABLETAB);
  return TRUE;
}

void CKxUtilityDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else {
    CDialog::OnSysCommand(nID, lParam);
  }
}

void CKxUtilityDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  RECT rcClient;
  GetClientRect(&rcClient);
  const POINT pt =
      IconPosition(rcClient, ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
  dc.DrawIcon(pt.x, pt.y, m_hIcon);
}

HCURSOR CKxUtilityDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CKxUtilityDlg::OnTcnSelchangeTab(NMHDR*, LRESULT* pResult) {
  const int nSel = m_tab.GetCurSel();
  if (nSel >= 0 && nSel < m_pageIds.GetSize()) {
    m_cleanPage.ShowWindow(SW_HIDE);
    m_fileCleanPage.ShowWindow(SW_HIDE);
    switch (m_pageIds[nSel]) {
      case CCleanPage::IDD:
        m_cleanPage.ShowWindow(SW_SHOW);
        break;
      case CFileCleanPage::IDD:
        m_fileCleanPage.ShowWindow(SW_SHOW);
        break;
    }
  }
  *pResult = 0;
}
