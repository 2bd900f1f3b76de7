#include "CleanClick.h"

#include "KxUtilityApp.h"
#include "resource.h"

BOOL ConfirmCoreNotRunning() {
  if (IsCoreNotRunning()) return TRUE;
  AfxMessageBox(L"kxcore.exe running", MB_OK);
  return FALSE;
}

void EndCleanClick(CDialog& page, BOOL bSelected, const CUtilCleanReport& report,
                   std::initializer_list<CButton*> boxes) {
  if (!bSelected) {
    AfxMessageBox(IDS_NOTHING_SELECTED, MB_OK);
    return;
  }
  if (!report.IsEmpty()) {
    AfxMessageBox(report.GetText(), MB_ICONSTOP);
    return;
  }
  AfxMessageBox(IDS_CLEANED, MB_ICONINFORMATION);
  for (CButton* pBox : boxes) pBox->SetCheck(BST_UNCHECKED);
  page.UpdateData(FALSE);
}
