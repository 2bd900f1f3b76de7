#include "UtilEnvLoad.h"

#include "KxUtilityApp.h"
#include "KxXML.h"

namespace {

const int kCurrentYear = 2026;
const int kStartVersion = 28;
// Older files are named after year version + 1995, from the start version - 1
// down to this one.
const int kOldestYearVersion = 16;
const int kYearBase = 1995;
// kxcore15.xml, from before the maker was renamed.
const int kLegacyVersion = 15;
const wchar_t kMakerFolder[] = L"Ostrel Technology";
const wchar_t kLegacyMakerFolder[] = L"Ostrel Products";

CString JoinPath(LPCWSTR pszFolder, const CString& strName) {
  CString strPath;
  strPath.Format(L"%s%s", pszFolder, static_cast<LPCWSTR>(strName));
  return strPath;
}

CString YearFileName(int nYear) {
  CString strName;
  strName.Format(L"kxcore%4d.xml", nYear);
  return strName;
}

}  // namespace

CUtilEnvLoad::CUtilEnvLoad() : m_nVersion(kStartVersion) {
  m_strConfigPath = JoinPath(theApp.m_szConfigFolder, YearFileName(kCurrentYear));
}

CUtilEnvLoad::~CUtilEnvLoad() {}

BOOL CUtilEnvLoad::FileExists(LPCWSTR pszPath) {
  CFileFind finder;
  const BOOL bFound = finder.FindFile(pszPath);
  finder.Close();
  return bFound;
}

void CUtilEnvLoad::MigrateConfig() {
  if (FileExists(m_strConfigPath)) return;
  // Every copy fails rather than replace a current file after all: the
  // finder refuses a search text of MAX_PATH characters or more, so a current
  // file in a long enough folder looks missing while an older one with a
  // shorter name is found.
  const BOOL bFailIfExists = TRUE;

  CString strBase = theApp.m_szConfigFolder;
  for (int n = m_nVersion - 1; n >= kOldestYearVersion; --n) {
    const CString strCandidate = JoinPath(strBase, YearFileName(n + kYearBase));
    if (FileExists(strCandidate)) {
      CopyFileW(strCandidate, m_strConfigPath, bFailIfExists);
      return;
    }
  }

  strBase.Replace(kMakerFolder, kLegacyMakerFolder);
  CString strName;
  strName.Format(L"kxcore%2d.xml", kLegacyVersion);
  const CString strCandidate = JoinPath(strBase, strName);
  if (FileExists(strCandidate)) CopyFileW(strCandidate, m_strConfigPath, bFailIfExists);
}

BOOL CUtilEnvLoad::Load(int* pFlags) {
  MigrateConfig();

  // Nothing changes the document, so its destructor writes nothing back.
  CKxXML config(L"config");
  config.Load(m_strConfigPath);
  if (!config.IsLoaded()) {
    *pFlags |= KXENV_EDITION_SUBFOLDER;
    return FALSE;
  }
  if (config.GetSaveEachVigil() == 1) *pFlags |= KXENV_EDITION_SUBFOLDER;
  return TRUE;
}
