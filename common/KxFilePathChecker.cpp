#include "KxFilePathChecker.h"

#include <shlobj.h>

#include <string>

#include "CHandle.h"
#include "KxFilePath.h"

namespace {

// The TokenElevation answer of hToken; false when the query fails.
bool QueryElevated(HANDLE hToken, bool& bElevated) {
  TOKEN_ELEVATION elevation = {};
  DWORD cbReturned = 0;
  if (!GetTokenInformation(hToken, TokenElevation, &elevation, sizeof(elevation), &cbReturned))
    return false;
  bElevated = elevation.TokenIsElevated != 0;
  return true;
}

}  // namespace

CKxFilePathChecker::CKxFilePathChecker() : m_nTokenFlags(0) {
  CHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_ADJUST_DEFAULT, token.Receive()))
    return;

  bool bElevated = false;
  if (QueryElevated(token.Get(), bElevated)) {
    m_nTokenFlags |= kElevationKnown;
    if (bElevated) m_nTokenFlags |= kElevated;

    TOKEN_LINKED_TOKEN linked = {};
    DWORD cbReturned = 0;
    if (GetTokenInformation(token.Get(), TokenLinkedToken, &linked, sizeof(linked), &cbReturned)) {
      // Closed before the process token.
      const CHandle linkedToken(linked.LinkedToken);
      bool bLinkedElevated = false;
      if (QueryElevated(linkedToken.Get(), bLinkedElevated) && bLinkedElevated)
        m_nTokenFlags |= kLinkedElevated;
    }
  }
}

BOOL CKxFilePathChecker::ToVirtualStorePath(CString& strPath) {
  if (strPath.GetLength() == 0) return FALSE;
  if ((m_nTokenFlags & kElevationKnown) == 0) return FALSE;
  // Elevated with a limited linked token (or none): not virtualised.
  if ((m_nTokenFlags & (kElevated | kLinkedElevated)) == kElevated) return FALSE;

  static const int kFolders[] = {CSIDL_PROGRAM_FILES, CSIDL_COMMON_APPDATA, CSIDL_WINDOWS};
  const std::wstring strOriginal(strPath.GetString());
  for (int nFolder : kFolders) {
    wchar_t szFolder[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, nFolder, nullptr, SHGFP_TYPE_CURRENT, szFolder))) continue;
    if (strOriginal.compare(0, wcslen(szFolder), szFolder) != 0) continue;

    CKxFilePath path;
    path.SetPath(strOriginal.c_str());
    std::wstring strVirtual;
    path.GetVirtualStorePath(strVirtual);

    wchar_t szExpanded[MAX_PATH] = L"";
    const DWORD cchNeeded = ExpandEnvironmentStringsW(strVirtual.c_str(), szExpanded, MAX_PATH);
    // 0 is a failure; a count above the capacity means the buffer was not
    // filled. Either way there is no VirtualStore path to give.
    if (cchNeeded == 0 || cchNeeded > MAX_PATH) return FALSE;
    strPath = szExpanded;
    return TRUE;
  }
  return FALSE;
}
