#pragma once
// CAboutDlg: the About box, from template 100 of the resource library.

#include "Afx.h"

class CAboutDlg : public CDialog {
 public:
  enum { IDD = 100 };
  enum { IDS_CAPTION = 100, IDS_PRODUCT_TITLE = 102 };
  enum { IDC_VERSION = 1007 };

  CAboutDlg();
  ~CAboutDlg() override;

  CStatic m_staticVersion;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  DECLARE_MESSAGE_MAP()
};
