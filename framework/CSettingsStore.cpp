#include "CSettingsStore.h"

#include <wchar.h>

#include <vector>

namespace {
const REGSAM kReadOnlyAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
const REGSAM kWritableAccess = KEY_READ | KEY_WRITE;
}  // namespace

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
  // An empty path would name the root itself: RegDeleteTreeW would empty it.
  if (m_bReadOnly || !pszPath || !*pszPath) return FALSE;
  return RegDeleteTreeW(bAdmin ? HKEY_LOCAL_MACHINE : m_hRoot, pszPath) == ERROR_SUCCESS;
}
