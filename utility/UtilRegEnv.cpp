#include "UtilRegEnv.h"

#include "UtilCleanReport.h"

namespace {

// Edition piece of the per-user keys, nullptr for types without one.
LPCWSTR EditionPiece(int nType) {
  switch (nType) {
    case 0:
      return L"\\VORTEL";
    case 1:
      return L"\\PENTAR";
    case 2:
      return L"\\ROTEK";
    case 3:
      return L"\\FENDA";
    case 4:
      return L"\\Ivo";
    case 7:
      return L"\\ZR4";
    default:
      return nullptr;
  }
}

// ROTEK and FENDA have neither Runlot nor QueueDesk.
bool HasSiblingPrograms(int nType) { return nType == 0 || nType == 1 || nType == 4 || nType == 7; }

// Highest product version with settings keys, 0 for types without.
int HighestSettingsVersion(int nType) {
  switch (nType) {
    case 0:
    case 1:
    case 2:
    case 3:
      return 28;
    case 4:
      return 15;
    case 7:
      return 8;
    default:
      return 0;
  }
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
  const LPCWSTR edition = EditionPiece(nType);
  if (!edition) return FALSE;
  CString version;
  version.Format(L"\\%ld.0", static_cast<long>(nVersion));
  strPath = m_strRoot + m_strCoreKey + edition;
  if (bRunlot && HasSiblingPrograms(nType)) strPath += L"\\Runlot";
  strPath += version;
  return TRUE;
}

BOOL CUtilRegEnv::BuildQueueDeskKeyPath(CString& strPath, int nType) {
  if (!HasSiblingPrograms(nType)) return FALSE;
  CString version;
  version.Format(L"\\%ld.0", 3L);
  strPath = m_strRoot + m_strQueueDeskKey + EditionPiece(nType) + version;
  return TRUE;
}

BOOL CUtilRegEnv::DeleteSettingsKey(int nType, int nVersion, BOOL bRunlot,
                                    CUtilCleanReport* pReport) {
  if (nVersion < 1 || nVersion > HighestSettingsVersion(nType)) return FALSE;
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
  const CString* machineKey = nullptr;
  switch (nType) {
    case 0:
      machineKey = &m_strVortelKey;
      break;
    case 1:
      machineKey = &m_strPentarKey;
      break;
    case 2:
      machineKey = &m_strRotekKey;
      break;
    case 3:
      machineKey = &m_strFendaKey;
      break;
    case 4:
      machineKey = &m_strIvoKey;
      break;
    case 5:
      machineKey = &m_strDemoDataKey;
      break;
    case 6:
      machineKey = &m_strSimDeskKey;
      break;
    case 7:
      machineKey = &m_strZR4Key;
      break;
    default:
      return FALSE;
  }
  if (nVersion <= 0 || nMinor < 0) return FALSE;
  CString key;
  key.Format(L"%s\\%ld.%ld", machineKey->GetString(), static_cast<long>(nVersion),
             static_cast<long>(nMinor));
  CSettingsStore store(TRUE, TRUE);
  if (!store.Open(key)) return FALSE;
  const BOOL ok = store.Read(m_strInstallDirValue, strInstallDir);
  store.Close();
  return ok;
}
