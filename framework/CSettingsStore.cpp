#include "CSettingsStore.h"

#include <wchar.h>
#include <winternl.h>

#include <vector>

// Deletes the key behind the handle: for a link opened with
// REG_OPTION_OPEN_LINK, the link itself. RegDeleteKeyW and RegDeleteTreeW
// delete by name and open that name without the option, so they delete what
// a link points to instead.
extern "C" NTSTATUS NTAPI NtDeleteKey(HANDLE hKey);

namespace {

const REGSAM kReadOnlyAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
const REGSAM kWritableAccess = KEY_READ | KEY_WRITE;
// What the deletion of a tree asks of each of its keys.
const REGSAM kTreeAccess = DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE;

// A key opened with REG_OPTION_OPEN_LINK is a link when it holds the value
// SymbolicLinkValue of type REG_LINK, the path it points to.
bool IsLink(HKEY hKey) {
  DWORD dwType = REG_NONE;
  return RegQueryValueExW(hKey, L"SymbolicLinkValue", nullptr, &dwType, nullptr, nullptr) ==
             ERROR_SUCCESS &&
         dwType == REG_LINK;
}

// Deletes the key behind hKey (opened with kTreeAccess and
// REG_OPTION_OPEN_LINK) after everything below it. A link has no keys of its
// own below it and is not entered.
LONG DeleteOpenTree(HKEY hKey) {
  if (!IsLink(hKey)) {
    // Always the first subkey left: each deletion renumbers the rest.
    WCHAR szName[256];  // key names have at most 255 characters
    for (;;) {
      DWORD cchName = ARRAYSIZE(szName);
      LONG result = RegEnumKeyExW(hKey, 0, szName, &cchName, nullptr, nullptr, nullptr, nullptr);
      if (result == ERROR_NO_MORE_ITEMS) break;
      if (result != ERROR_SUCCESS) return result;
      CRegistryKey child;
      result = child.Open(hKey, szName, kTreeAccess, REG_OPTION_OPEN_LINK);
      if (result == ERROR_SUCCESS) result = DeleteOpenTree(child.Get());
      if (result != ERROR_SUCCESS) return result;
    }
  }
  return static_cast<LONG>(RtlNtStatusToDosError(NtDeleteKey(hKey)));
}

}  // namespace

LONG (*CSettingsStore::s_pfnDeleteTree)(HKEY, LPCWSTR) = &CSettingsStore::DeleteTree;

CSettingsStore::CSettingsStore(BOOL bAdmin, BOOL bReadOnly)
    : m_hRoot(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), m_bReadOnly(bReadOnly) {}

BOOL CSettingsStore::Open(LPCWSTR pszPath) {
  m_key.Close();
  if (!pszPath) return FALSE;
  return m_key.Open(m_hRoot, pszPath, m_bReadOnly ? kReadOnlyAccess : kWritableAccess) ==
         ERROR_SUCCESS;
}

void CSettingsStore::Close() { m_key.Close(); }

BOOL CSettingsStore::Read(LPCWSTR pszValue, CString& str) {
  str.Empty();
  if (!m_key.IsOpen()) return FALSE;
  // The value may change between the size query and the read: ask again
  // while it grows.
  std::vector<BYTE> data;
  DWORD type = REG_NONE;
  DWORD size = 0;
  LONG result = m_key.QueryValue(pszValue, &type, nullptr, &size);
  while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    if (type != REG_SZ && type != REG_EXPAND_SZ) return FALSE;
    data.assign(size + sizeof(WCHAR), 0);
    DWORD got = size;
    result = m_key.QueryValue(pszValue, &type, data.data(), &got);
    if (result == ERROR_SUCCESS) {
      if (type != REG_SZ && type != REG_EXPAND_SZ) return FALSE;
      // The stored text need not end in NUL, or may hold several.
      const LPCWSTR text = reinterpret_cast<LPCWSTR>(data.data());
      str = CString(text, static_cast<int>(wcsnlen(text, got / sizeof(WCHAR))));
      return TRUE;
    }
    size = got;
  }
  return FALSE;
}

BOOL CSettingsStore::DeleteKey(LPCWSTR pszPath, BOOL bAdmin) {
  m_key.Close();
  LONG result;
  if (m_bReadOnly)
    result = ERROR_ACCESS_DENIED;
  else if (!pszPath || !*pszPath)
    result = ERROR_INVALID_PARAMETER;  // it would name the root itself
  else
    result = s_pfnDeleteTree(bAdmin ? HKEY_LOCAL_MACHINE : m_hRoot, pszPath);
  if (result == ERROR_SUCCESS) return TRUE;
  SetLastError(static_cast<DWORD>(result));
  return FALSE;
}

LONG CSettingsStore::DeleteTree(HKEY hRoot, LPCWSTR pszPath) {
  CRegistryKey key;
  const LONG result = key.Open(hRoot, pszPath, kTreeAccess, REG_OPTION_OPEN_LINK);
  return result == ERROR_SUCCESS ? DeleteOpenTree(key.Get()) : result;
}
