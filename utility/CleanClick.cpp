#include "CleanClick.h"

#include "CleanPage.h"
#include "KxUtilityApp.h"

BOOL ConfirmCoreNotRunning() {
  if (IsCoreNotRunning()) return TRUE;
  AfxMessageBox(L"kxcore.exe running", MB_OK);
  return FALSE;
}

void EndCleanClick(CDialog& page, BOOL bSelected, const CUtilCleanReport& report,
                   std::initializer_list<CButton*> boxes) {
  if (!bSelected) {
    AfxMessageBox(CCleanPage::IDS_NOTHING_SELECTED, MB_OK);
    return;
  }
  if (!report.IsEmpty()) {
    AfxMessageBox(report.GetText(), MB_ICONSTOP);
    return;
  }
  AfxMessageBox(CCleanPage::IDS_CLEANED, MB_ICONINFORMATION);
  for (CButton* pBox : boxes) pBox->SetCheck(BST_UNCHECKED);
  page.UpdateData(FALSE);
}
