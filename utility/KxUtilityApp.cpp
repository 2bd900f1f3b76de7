#include "KxUtilityApp.h"

#include <commctrl.h>
#include <psapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <wchar.h>

#include "CleanClick.h"
#include "CoreVersion.h"
#include "KxUtilityDlg.h"
#include "UtilEnvLoad.h"

CKxUtilityApp theApp;

BEGIN_MESSAGE_MAP(CKxUtilityApp, CWinApp)
END_MESSAGE_MAP()

CKxUtilityApp::CKxUtilityApp()
    : CWinAppEx(TRUE),
      m_nEditionFlags(0),
      m_nProductType(0),
      m_nCoreMajorVersion(0),
      m_nProductVersion(0),
      m_nMinorVersion(0),
      m_szConfigFolder(),
      m_bEnvLoaded(FALSE),
      m_hResDll(nullptr) {}

CKxUtilityApp::~CKxUtilityApp() {}

void AppendEditionAndVersion(CString& str) {
  CString strVersion;
  strVersion.Format(L"[%ld]", static_cast<long>(theApp.m_nProductVersion));
  str += L" ";
  str += theApp.m_strEdition;
  str += L" ";
  str += strVersion;
}

// ---------------------------------------------------------------------------
// Start-up

namespace {

const wchar_t kResourceLibrary[] = L"kxures.dll";
const wchar_t kCoreProgram[] = L"kxcore.exe";
// Taken when kxcore.exe gives no major version.
const int kDefaultCoreMajorVersion = 28;
const int kProductVersionBase = 20;

const wchar_t kProductDataFolder[] = L"\\Ostrel Technology\\KARVEX";

// Appends pszMore to the MAX_PATH buffer, cutting at MAX_PATH - 1 characters.
void AppendCut(wchar_t* pszBuffer, LPCWSTR pszMore) {
  const int nLength = lstrlenW(pszBuffer);
  if (nLength < MAX_PATH - 1) lstrcpynW(pszBuffer + nLength, pszMore, MAX_PATH - nLength);
}

}  // namespace

// Ends with FALSE in every case: the main dialog's modal loop is the
// program's only message loop.
BOOL CKxUtilityApp::InitInstance() {
  INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);

  CWinAppEx::InitInstance();

  // kxcore.exe is looked for beside the utility.
  wchar_t szModule[MAX_PATH] = L"";
  wchar_t szFolder[MAX_PATH] = L"";
  wchar_t szCore[MAX_PATH] = L"";
  GetModuleFileNameW(m_hInstance, szModule, MAX_PATH);
  lstrcpynW(szFolder, szModule, MAX_PATH);
  PathRemoveFileSpecW(szFolder);
  lstrcpynW(szCore, szFolder, MAX_PATH);
  AppendCut(szCore, L"\\");
  AppendCut(szCore, kCoreProgram);

  m_nCoreMajorVersion = ReadCoreMajorVersion(szCore);
  if (m_nCoreMajorVersion == 0) m_nCoreMajorVersion = kDefaultCoreMajorVersion;

  // The bare name: the system's search order finds the library, the
  // utility's own folder first.
  m_hResDll = LoadLibraryW(kResourceLibrary);
  if (!m_hResDll) {
    CString strMessage = L"Cannot load ";
    strMessage += kResourceLibrary;
    AfxMessageBox(strMessage, MB_OK);
    return FALSE;
  }

  AfxSetResourceHandle(m_hResDll);
  AfxEnableControlContainer();
  CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));
  CMFCButton::EnableWindowsTheming(TRUE);

  if (!ConfirmCoreNotRunning()) return FALSE;

  m_nEditionFlags = KXBUILD_EDITION_FLAGS;
  m_nProductType = KXBUILD_PRODUCT_TYPE;
  m_nProductVersion = m_nCoreMajorVersion - kProductVersionBase;
  m_nMinorVersion = 0;
  m_strEdition = KXBUILD_EDITION;

  wchar_t szAppData[MAX_PATH] = L"";
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szAppData) < 0) {
    m_bEnvLoaded = FALSE;
  } else {
    m_strDataFolder = szAppData;
    m_strDataFolder += kProductDataFolder;
    m_strDataFolder += L"\\";
    lstrcpynW(m_szConfigFolder, m_strDataFolder, MAX_PATH);

    int nFlags = 0;
    CUtilEnvLoad loader;
    const BOOL bLoaded = loader.Load(&nFlags);
    if (bLoaded && (nFlags & KXENV_EDITION_SUBFOLDER)) {
      m_strDataFolder += m_strEdition;
      // An existing folder is fine, and one that cannot be made is not noticed:
      // the file page then finds nothing to delete.
      SHCreateDirectoryExW(nullptr, m_strDataFolder, nullptr);
      m_strDataFolder += L"\\";
    }
    m_bEnvLoaded = bLoaded;
  }

  {
    CKxUtilityDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // A DoModal that made no window leaves the pointer set; the object goes
    // with this block.
    m_pMainWnd = nullptr;
  }
  return FALSE;
}

int CKxUtilityApp::ExitInstance() {
  if (m_hResDll) {
    FreeLibrary(m_hResDll);
    m_hResDll = nullptr;
  }
  return CWinAppEx::ExitInstance();
}

// ---------------------------------------------------------------------------
// Running check

namespace {

const DWORD kFirstRoom = 1024;
const DWORD kRoomLimit = 4096;  // the room is doubled while below this

}  // namespace

std::vector<DWORD> CollectProcessIds(PFN_ENUMPROCESSES pfnEnumProcesses) {
  std::vector<DWORD> ids;
  DWORD filled = 0;
  for (DWORD room = kFirstRoom; room < kRoomLimit; room *= 2) {
    ids.resize(room, 0);  // what earlier calls wrote stays
    DWORD bytes = 0;
    if (pfnEnumProcesses(ids.data(), room * sizeof(DWORD), &bytes)) {
      filled = bytes / sizeof(DWORD);
      if (filled > room) filled = room;
      if (filled != room) break;  // complete
    }
  }
  ids.resize(filled);
  return ids;
}

BOOL IsCoreNotRunning() {
  const std::vector<DWORD> ids = CollectProcessIds(&K32EnumProcesses);
  for (DWORD id : ids) {
    if (id == 0) continue;  // names no process that can be opened
    wchar_t name[MAX_PATH] = L"<unknown>";
    const CHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
    if (!process.IsValid()) continue;
    // Room for one module handle: the first module, the executable.
    HMODULE module = nullptr;
    DWORD needed = 0;
    if (K32EnumProcessModules(process.Get(), &module, sizeof(module), &needed))
      K32GetModuleBaseNameW(process.Get(), module, name, MAX_PATH);
    if (wcsstr(name, L"kxcore.exe")) return FALSE;
  }
  return TRUE;
}
