#pragma once
// CKxUtilityDlg: the main dialog, a template of the resource library. A tab
// control over the settings page and, when the environment loaded, the file
// page; an About item in the system menu.

#include "Afx.h"
#include "CleanPage.h"
#include "FileCleanPage.h"
#include "resource.h"

class CKxUtilityDlg : public CDialog {
 public:
  enum { IDD = IDD_KXUTILITY_DIALOG };

  CKxUtilityDlg();
  ~CKxUtilityDlg() override;

  // Where a page goes in the tab's display area: centred across it (the
  // halving truncates toward zero) and flush with its top.
  static POINT PagePosition(const RECT& rcDisplay, const RECT& rcPage);
  // Where the icon goes in the client area of the minimised window, each
  // coordinate (extent - icon + 1) / 2 truncated toward zero.
  static POINT IconPosition(const RECT& rcClient, int cxIcon, int cyIcon);

  HICON m_hIcon;
  CTabCtrl m_tab;
  CButton m_btnOK;
  CArray<int, int> m_pageIds;  // template of the page behind each tab, in tab order
  CCleanPage m_cleanPage;
  CFileCleanPage m_fileCleanPage;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnTcnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);

  DECLARE_MESSAGE_MAP()

 private:
  void InsertTab(UINT nIDTemplate, const CString& strLabel);
};
