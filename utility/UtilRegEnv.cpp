#include "UtilRegEnv.h"

#include "ProductCodes.h"
#include "UtilCleanReport.h"

namespace {

// What the model has for each product type.
struct TypeFacts {
  int nType;
  LPCWSTR pszEdition;                 // edition piece of the per-user keys; nullptr: none
  int nHighestVersion;                // of the settings keys, the lowest being 1; 0: none
  bool bSiblings;                     // Runlot and QueueDesk keys
  CString CUtilRegEnv::*pMachineKey;  // the machine-wide key
};

// By type code, not by the order of the members: FENDA's member comes before
// ROTEK's, while ROTEK is type 2 and FENDA type 3.
const TypeFacts kTypes[] = {
    {KXTYPE_VORTEL, L"\\VORTEL", 28, true, &CUtilRegEnv::m_strVortelKey},
    {KXTYPE_PENTAR, L"\\PENTAR", 28, true, &CUtilRegEnv::m_strPentarKey},
    {KXTYPE_ROTEK, L"\\ROTEK", 28, false, &CUtilRegEnv::m_strRotekKey},
    {KXTYPE_FENDA, L"\\FENDA", 28, false, &CUtilRegEnv::m_strFendaKey},
    {KXTYPE_IVO, L"\\Ivo", 15, true, &CUtilRegEnv::m_strIvoKey},
    {KXTYPE_DEMODATA, nullptr, 0, false, &CUtilRegEnv::m_strDemoDataKey},
    {KXTYPE_SIMDESK, nullptr, 0, false, &CUtilRegEnv::m_strSimDeskKey},
    {KXTYPE_ZR4, L"\\ZR4", 8, true, &CUtilRegEnv::m_strZR4Key},
};

// nullptr for a code with no key of any kind.
const TypeFacts* FactsOf(int nType) {
  for (const TypeFacts& facts : kTypes)
    if (facts.nType == nType) return &facts;
  return nullptr;
}

BOOL DeleteUserKey(const CString& strPath, CUtilCleanReport* pReport) {
  CSettingsStore store(FALSE, FALSE);
  if (store.DeleteKey(strPath, FALSE)) return TRUE;
  // Any other failure leaves at least the key itself in place.
  const LONG lError = static_cast<LONG>(GetLastError());
  if (pReport && lError != ERROR_FILE_NOT_FOUND)
    pReport->AddKept(L"HKEY_CURRENT_USER\\" + strPath, lError);
  return FALSE;
}

}  // namespace

CUtilRegEnv::CUtilRegEnv() : m_strInstallDirValue(CString(L"InstallDir") + L"64") { Init(); }

void CUtilRegEnv::Init() {
  m_strRoot = L"SOFTWARE\\Ostrel Technology";
  m_strVortelKey = m_strRoot + L"\\KARVEX\\VORTEL";
  m_strPentarKey = m_strRoot + L"\\KARVEX\\PENTAR";
  m_strFendaKey = m_strRoot + L"\\KARVEX\\FENDA";
  m_strRotekKey = m_strRoot + L"\\KARVEX\\ROTEK";
  m_strIvoKey = m_strRoot + L"\\KARVEX Ivo";
  m_strZR4Key = m_strRoot + L"\\KARVEX ZR4";
  m_strDemoDataKey = m_strRoot + L"\\KARVEX DemoData";
  m_strSimDeskKey = m_strRoot + L"\\SimDesk";
  m_strCoreKey = L"\\kxcore";
  m_strQueueDeskKey = L"\\QueueDesk";
}

BOOL CUtilRegEnv::BuildSettingsKeyPath(CString& strPath, int nType, int nVersion, BOOL bRunlot) {
  const TypeFacts* pFacts = FactsOf(nType);
  if (!pFacts || !pFacts->pszEdition) return FALSE;
  CString version;
  version.Format(L"\\%ld.0", static_cast<long>(nVersion));
  strPath = m_strRoot + m_strCoreKey + pFacts->pszEdition;
  if (bRunlot && pFacts->bSiblings) strPath += L"\\Runlot";
  strPath += version;
  return TRUE;
}

BOOL CUtilRegEnv::BuildQueueDeskKeyPath(CString& strPath, int nType) {
  const TypeFacts* pFacts = FactsOf(nType);
  if (!pFacts || !pFacts->bSiblings) return FALSE;
  CString version;
  version.Format(L"\\%ld.0", 3L);
  strPath = m_strRoot + m_strQueueDeskKey + pFacts->pszEdition + version;
  return TRUE;
}

BOOL CUtilRegEnv::DeleteSettingsKey(int nType, int nVersion, BOOL bRunlot,
                                    CUtilCleanReport* pReport) {
  const TypeFacts* pFacts = FactsOf(nType);
  if (!pFacts || nVersion < 1 || nVersion > pFacts->nHighestVersion) return FALSE;
  CString path;
  if (!BuildSettingsKeyPath(path, nType, nVersion, bRunlot)) return FALSE;
  return DeleteUserKey(path, pReport);
}

BOOL CUtilRegEnv::DeleteQueueDeskKey(int nType, CUtilCleanReport* pReport) {
  CString path;
  if (!BuildQueueDeskKeyPath(path, nType)) return FALSE;
  return DeleteUserKey(path, pReport);
}

BOOL CUtilRegEnv::GetInstallDir(int nType, int nVersion, int nMinor, CString& strInstallDir) {
  const TypeFacts* pFacts = FactsOf(nType);
  if (!pFacts) return FALSE;
  if (nVersion <= 0 || nMinor < 0) return FALSE;
  CString key;
  key.Format(L"%s\\%ld.%ld", (this->*pFacts->pMachineKey).GetString(), static_cast<long>(nVersion),
             static_cast<long>(nMinor));
  CSettingsStore store(TRUE, TRUE);
  if (!store.Open(key)) return FALSE;
  const BOOL ok = store.Read(m_strInstallDirValue, strInstallDir);
  store.Close();
  return ok;
}
