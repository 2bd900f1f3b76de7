#pragma once
// CCleanPage: the settings page. Deletes the current user's registry
// settings of the edition's main program, its Runlot and its QueueDesk.

#include "Afx.h"
#include "resource.h"

class CCleanPage : public CDialog {
  DECLARE_DYNAMIC(CCleanPage)

 public:
  enum { IDD = IDD_CLEAN_PAGE };

  // The labels of the three check boxes for an edition flag word; nullptr
  // for a box that is hidden. The first flag set in the order VORTEL,
  // PENTAR, ROTEK, FENDA, Ivo, ZR4 decides.
  struct Labels {
    LPCWSTR lpszCore;
    LPCWSTR lpszRunlot;
    LPCWSTR lpszQueueDesk;
  };
  static Labels LabelsFor(int nEditionFlags);

  CCleanPage();
  ~CCleanPage() override;

  CButton m_btnClean;
  CButton m_chkCoreSettings;
  CButton m_chkRunlotSettings;
  CButton m_chkQueueDeskSettings;
  CStatic m_stcInfo;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnBnClickedClean();

  DECLARE_MESSAGE_MAP()
};
