#include "CleanPage.h"

#include "CleanClick.h"
#include "KxUtilityApp.h"
#include "ProductCodes.h"
#include "UtilCleanReport.h"
#include "UtilRegEnv.h"

IMPLEMENT_DYNAMIC(CCleanPage, CDialog)

BEGIN_MESSAGE_MAP(CCleanPage, CDialog)
ON_BN_CLICKED(IDC_CLEAN, OnBnClickedClean)
END_MESSAGE_MAP()

CCleanPage::Labels CCleanPage::LabelsFor(int nEditionFlags) {
  // In the order the flags are tested: ROTEK before FENDA.
  static const struct {
    int nFlag;
    Labels labels;
  } kRows[] = {
      {KXEDITION_VORTEL, {L"KARVEX VORTELvigil", L"Runlot VORTEL", L"QueueDesk VORTEL"}},
      {KXEDITION_PENTAR, {L"KARVEX PETNARvigil", L"Runlot PENTAR", L"QueueDesk PENTAR"}},
      {KXEDITION_ROTEK, {L"KARVEX ROTEKvigil", nullptr, nullptr}},
      {KXEDITION_FENDA, {L"KARVEX FENDAvigil", nullptr, nullptr}},
      {KXEDITION_IVO, {L"KARVEX Ivo", L"Runlot Ivo", L"QueueDesk Ivo"}},
      {KXEDITION_ZR4, {L"KARVEX ZR4", L"Runlot ZR4", L"QueueDesk ZR4"}},
  };
  for (const auto& row : kRows)
    if (nEditionFlags & row.nFlag) return row.labels;
  return {nullptr, nullptr, nullptr};
}

CCleanPage::CCleanPage() : CDialog(IDD) {}

CCleanPage::~CCleanPage() = default;

void CCleanPage::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CLEAN, m_btnClean);
  DDX_Control(pDX, IDC_CORE_SETTINGS, m_chkCoreSettings);
  DDX_Control(pDX, IDC_RUNLOT_SETTINGS, m_chkRunlotSettings);
  DDX_Control(pDX, IDC_QUEUEDESK_SETTINGS, m_chkQueueDeskSettings);
  DDX_Control(pDX, IDC_CLEAN_INFO, m_stcInfo);
}

BOOL CCleanPage::OnInitDialog() {
  CDialog::OnInitDialog();

  CString str;
  str.LoadString(IDS_CLEAN);
  m_btnClean.SetWindowText(str);
  str.LoadString(IDS_CLEAN_INFO);
  m_stcInfo.SetWindowText(str);

  const Labels labels = LabelsFor(theApp.m_nEditionFlags);
  const struct {
    CButton& box;
    LPCWSTR lpszLabel;
  } kBoxes[] = {{m_chkCoreSettings, labels.lpszCore},
                {m_chkRunlotSettings, labels.lpszRunlot},
                {m_chkQueueDeskSettings, labels.lpszQueueDesk}};
  for (const auto& entry : kBoxes) {
    if (entry.lpszLabel)
      entry.box.SetWindowText(entry.lpszLabel);
    else
      entry.box.ShowWindow(SW_HIDE);
  }
  return TRUE;
}

void CCleanPage::OnBnClickedClean() {
  if (!ConfirmCoreNotRunning()) return;
  UpdateData(TRUE);

  CUtilRegEnv regEnv;
  CUtilCleanReport report;
  BOOL bSelected = FALSE;
  if (m_chkCoreSettings.GetCheck()) {
    regEnv.DeleteSettingsKey(theApp.m_nProductType, theApp.m_nProductVersion, FALSE, &report);
    bSelected = TRUE;
  }
  if (m_chkRunlotSettings.GetCheck()) {
    regEnv.DeleteSettingsKey(theApp.m_nProductType, theApp.m_nProductVersion, TRUE, &report);
    bSelected = TRUE;
  }
  if (m_chkQueueDeskSettings.GetCheck()) {
    regEnv.DeleteQueueDeskKey(theApp.m_nProductType, &report);
    bSelected = TRUE;
  }
  EndCleanClick(*this, bSelected, report,
                {&m_chkCoreSettings, &m_chkRunlotSettings, &m_chkQueueDeskSettings});
}
