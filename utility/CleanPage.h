#pragma once
// CCleanPage: the settings page. Deletes the current user's registry
// settings of the edition's main program, its Runlot and its QueueDesk.

#include <initializer_list>

#include "Afx.h"
#include "UtilCleanReport.h"

class CCleanPage : public CDialog {
  DECLARE_DYNAMIC(CCleanPage)

 public:
  enum { IDD = 129 };
  enum { IDS_CLEAN = 1000, IDS_INFO = 1005, IDS_CLEANED = 6000, IDS_NOTHING_SELECTED = 6001 };
  enum {
    IDC_CLEAN = 1000,
    IDC_CORE_SETTINGS = 1002,
    IDC_RUNLOT_SETTINGS = 1003,
    IDC_QUEUEDESK_SETTINGS = 1004,
    IDC_INFO = 1005
  };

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

// The steps that both cleaning pages' clean buttons share.
// The first: FALSE, after the box "kxcore.exe running", while kxcore.exe runs.
BOOL CleanClickMayStart();
// The last: with bSelected, string 6000, the ticks of boxes cleared in their
// order and the controls written back; otherwise string 6001 and nothing else.
// When something ticked is still there (report not empty), the report's text
// with the stop icon in place of 6000, and the ticks stay for another try.
void EndCleanClick(CDialog& page, BOOL bSelected, const CUtilCleanReport& report,
                   std::initializer_list<CButton*> boxes);
