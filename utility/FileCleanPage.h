#pragma once
// CFileCleanPage: the file page. Deletes the working file keep.krvx and the
// *.mof files of the product's per-user data folder.

#include "Afx.h"
#include "resource.h"

class CFileCleanPage : public CDialog {
  DECLARE_DYNAMIC(CFileCleanPage)

 public:
  enum { IDD = IDD_FILE_CLEAN_PAGE };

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
