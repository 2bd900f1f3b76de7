#pragma once
// CUtilRegEnv: the registry keys of the KARVEX product family, and the
// utility's work on them: deleting a program's per-user settings subtree
// below HKEY_CURRENT_USER and reading a product's install folder below
// HKEY_LOCAL_MACHINE. Each operation uses a settings store of its own; the
// model keeps no registry handle.
//
// Types are the product type codes (KXTYPE_... of ProductCodes.h).

#include "Afx.h"

class CUtilCleanReport;

class CUtilRegEnv {
 public:
  CUtilRegEnv();

  // Deletes SOFTWARE\Ostrel Technology\kxcore\<edition>[\Runlot]\<version>.0
  // with its subtree. Runlot keys exist for types 0, 1, 4 and 7; for 2 and 3
  // bRunlot is not looked at. FALSE without any registry access for types
  // 5, 6 and codes outside 0..7, and for a version outside 1..28 (types
  // 0..3), 1..15 (type 4) or 1..8 (type 7); otherwise the store's answer.
  // A key that is still there afterwards goes into pReport, when given,
  // with the reason; a key that was not there, or that the arguments do not
  // name, does not.
  BOOL DeleteSettingsKey(int nType, int nVersion, BOOL bRunlot,
                         CUtilCleanReport* pReport = nullptr);
  // Deletes SOFTWARE\Ostrel Technology\QueueDesk\<edition>\3.0 with its
  // subtree; FALSE without registry access for types other than 0, 1, 4, 7.
  // pReport as for DeleteSettingsKey.
  BOOL DeleteQueueDeskKey(int nType, CUtilCleanReport* pReport = nullptr);
  // Reads the value InstallDir64 of the type's machine-wide key
  // <key>\<version>.<minor>, as stored (not expanded, not checked). FALSE
  // with strInstallDir untouched for an unknown type, a version below 1, a
  // negative minor or a key that cannot be opened; FALSE with strInstallDir
  // empty when the value is missing or not a string.
  BOOL GetInstallDir(int nType, int nVersion, int nMinor, CString& strInstallDir);

  // The per-user settings key path of the type and version (main program,
  // or its Runlot program), without looking at the version bounds; FALSE
  // with strPath untouched for types without settings keys.
  BOOL BuildSettingsKeyPath(CString& strPath, int nType, int nVersion, BOOL bRunlot);
  // The per-user QueueDesk key path of the type; FALSE with strPath
  // untouched for types without one.
  BOOL BuildQueueDeskKeyPath(CString& strPath, int nType);

  CString m_strRoot;
  CString m_strVortelKey;
  CString m_strPentarKey;
  CString m_strFendaKey;
  CString m_strRotekKey;
  CString m_strIvoKey;
  CString m_strZR4Key;
  CString m_strDemoDataKey;
  CString m_strSimDeskKey;
  CString m_strCoreKey;
  CString m_strQueueDeskKey;
  CString m_strInstallDirValue;

 private:
  void Init();
};
