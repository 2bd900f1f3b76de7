#pragma once
// CFileCleanPage: the file page. Deletes the working file keep.krvx and the
// *.mof files of the product's per-user data folder.

#include "Afx.h"

class CFileCleanPage : public CDialog {
  DECLARE_DYNAMIC(CFileCleanPage)

 public:
  enum { IDD = 130 };
  enum {
    IDS_CLEAN = 1000,
    IDS_MOF_FILES = 1013,
    IDS_KEEP_FILE = 5002,
  };
  enum {
    IDC_CLEAN = 1000,
    IDC_HIDDEN1 = 1006,
    IDC_HIDDEN2 = 1008,
    IDC_KEEP_FILE = 1009,
    IDC_MOF_FILES = 1013
  };

  CFileCleanPage();
  ~CFileCleanPage() override;

  CButton m_btnClean;
  CButton m_chkHidden1;
  CButton m_chkHidden2;
  CButton m_chkKeepFile;
  CButton m_chkMofFiles;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnBnClickedClean();

  DECLARE_MESSAGE_MAP()
};
