#include "KxUtilityApp.h"

#include <psapi.h>
#include <wchar.h>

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

BOOL CKxUtilityApp::InitInstance() {
  // The start-up sequence is not in place yet: end at once.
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

class CProcessHandle {
 public:
  explicit CProcessHandle(HANDLE h) : m_h(h) {}
  ~CProcessHandle() {
    if (m_h) CloseHandle(m_h);
  }
  CProcessHandle(const CProcessHandle&) = delete;
  CProcessHandle& operator=(const CProcessHandle&) = delete;
  HANDLE Get() const { return m_h; }

 private:
  HANDLE m_h;
};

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
    CProcessHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
    if (!process.Get()) continue;
    // Room for one module handle: the first module, the executable.
    HMODULE module = nullptr;
    DWORD needed = 0;
    if (K32EnumProcessModules(process.Get(), &module, sizeof(module), &needed))
      K32GetModuleBaseNameW(process.Get(), module, name, MAX_PATH);
    if (wcsstr(name, L"kxcore.exe")) return FALSE;
  }
  return TRUE;
}
