#pragma once
// CKxUtilityApp: the utility's application object, and the product
// environment it holds for the pages and dialogs (read through theApp).

#include <vector>

#include "Afx.h"
#include "ProductCodes.h"

// This build is the ZR4 edition: what start-up sets, never read from a file
// or the registry.
const int KXBUILD_EDITION_FLAGS = KXEDITION_ZR4;
const int KXBUILD_PRODUCT_TYPE = KXTYPE_ZR4;
const wchar_t KXBUILD_EDITION[] = L"ZR4";

class CKxUtilityApp : public CWinAppEx {
 public:
  CKxUtilityApp();
  ~CKxUtilityApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // Edition flag word (KXEDITION_...).
  int m_nEditionFlags;
  // Product type code (KXTYPE_...).
  int m_nProductType;
  // Major file version of kxcore.exe; 28 when it cannot be read or reads 0.
  int m_nCoreMajorVersion;
  // m_nCoreMajorVersion - 20, unbounded.
  int m_nProductVersion;
  // Minor number of the machine-wide product keys.
  int m_nMinorVersion;
  CString m_strEdition;
  // The per-user data folder, ending in a backslash; with the edition
  // sub-folder when that is used.
  CString m_strDataFolder;
  // The data folder without the edition sub-folder: where the
  // configuration files are.
  wchar_t m_szConfigFolder[MAX_PATH];
  BOOL m_bEnvLoaded;
  // The product's resource library kxures.dll.
  HINSTANCE m_hResDll;

  DECLARE_MESSAGE_MAP()
};

extern CKxUtilityApp theApp;

// Appends " <edition word> [<product version>]" of theApp to str: what
// follows the product title in the About text and in the main window's title.
void AppendEditionAndVersion(CString& str);

// TRUE when no process runs whose first module's base name contains
// "kxcore.exe" (case-sensitive); processes that cannot be opened are passed
// over.
BOOL IsCoreNotRunning();

// The process identifiers IsCoreNotRunning examines, from an enumerator
// with K32EnumProcesses's contract: room for 1024 identifiers, and once more
// with room for 2048 when the first call fails or fills the room exactly;
// never a third call. Without the unused, zero-filled tail.
typedef BOOL(WINAPI* PFN_ENUMPROCESSES)(DWORD* lpidProcess, DWORD cb, DWORD* lpcbNeeded);
std::vector<DWORD> CollectProcessIds(PFN_ENUMPROCESSES pfnEnumProcesses);
