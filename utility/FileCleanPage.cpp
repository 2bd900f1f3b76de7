#include "FileCleanPage.h"

#include <stdio.h>
#include <stdlib.h>

#include "CleanClick.h"
#include "KxUtilityApp.h"
#include "UtilCleanReport.h"

namespace {

// The platform's finder matches "*.mof" against the generated 8.3 short
// names as well: b.mofx, whose short name may be B~1.MOF, is found too. Only
// a name that itself ends in ".mof", in any case, is a model file.
bool HasMofExtension(const CString& strName) {
  const int nExtension = 4;
  const int nLength = strName.GetLength();
  return nLength >= nExtension &&
         ::CompareStringOrdinal(strName.GetString() + nLength - nExtension, nExtension, L".mof",
                                nExtension, TRUE) == CSTR_EQUAL;
}

}  // namespace

IMPLEMENT_DYNAMIC(CFileCleanPage, CDialog)

BEGIN_MESSAGE_MAP(CFileCleanPage, CDialog)
ON_BN_CLICKED(IDC_CLEAN, OnBnClickedClean)
END_MESSAGE_MAP()

CFileCleanPage::CFileCleanPage() : CDialog(IDD) {}

CFileCleanPage::~CFileCleanPage() = default;

void CFileCleanPage::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CLEAN, m_btnClean);
  DDX_Control(pDX, IDC_HIDDEN1, m_chkHidden1);
  DDX_Control(pDX, IDC_HIDDEN2, m_chkHidden2);
  DDX_Control(pDX, IDC_KEEP_FILE, m_chkKeepFile);
  DDX_Control(pDX, IDC_MOF_FILES, m_chkMofFiles);
}

BOOL CFileCleanPage::OnInitDialog() {
  CDialog::OnInitDialog();

  CString str;
  str.LoadString(IDS_CLEAN);
  m_btnClean.SetWindowText(str);
  str.LoadString(IDS_KEEP_FILE);
  m_chkKeepFile.SetWindowText(str);
  str.LoadString(IDS_MOF_FILES);
  m_chkMofFiles.SetWindowText(str);

  m_chkHidden1.SetCheck(BST_UNCHECKED);
  m_chkHidden2.SetCheck(BST_UNCHECKED);
  m_chkHidden1.ShowWindow(SW_HIDE);
  m_chkHidden2.ShowWindow(SW_HIDE);

  if (theApp.m_nEditionFlags == 0) {
    m_chkKeepFile.ShowWindow(SW_HIDE);
    m_chkMofFiles.ShowWindow(SW_HIDE);
    m_chkHidden1.ShowWindow(SW_HIDE);
    m_chkHidden2.ShowWindow(SW_HIDE);
  }
  return TRUE;
}

void CFileCleanPage::OnBnClickedClean() {
  if (!ConfirmCoreNotRunning()) return;
  UpdateData(TRUE);
  BOOL bSelected = FALSE;

  if (m_chkKeepFile.GetCheck()) {
    const CString strPath = theApp.m_strDataFolder + L"keep.krvx";
    CFileFind finder;
    // A file that cannot be removed throws CFileException, which the dialog
    // procedure reports; the *.mof files are then left alone.
    if (finder.FindFile(strPath)) CFile::Remove(strPath);
    bSelected = TRUE;
  }

  CUtilCleanReport report;
  if (m_chkMofFiles.GetCheck()) {
    CStringArray paths;
    {
      CFileFind finder;
      if (finder.FindFile(theApp.m_strDataFolder + L"*.mof")) {
        BOOL bMore;
        do {
          bMore = finder.FindNextFile();
          if (!finder.MatchesMask(FILE_ATTRIBUTE_DIRECTORY) &&
              HasMofExtension(finder.GetFileName()))
            paths.Add(finder.GetFilePath());
        } while (bMore);
      }
      finder.Close();
    }
    // Removed only once the search is closed. A file that is still there
    // afterwards is reported; one that went meanwhile is not.
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      if (_wremove(paths[i]) == 0) continue;
      const LONG lError = static_cast<LONG>(_doserrno);
      if (::GetFileAttributesW(paths[i]) != INVALID_FILE_ATTRIBUTES)
        report.AddKept(paths[i], lError);
    }
    bSelected = TRUE;
  }

  EndCleanClick(*this, bSelected, report,
                {&m_chkKeepFile, &m_chkMofFiles, &m_chkHidden1, &m_chkHidden2});
}
