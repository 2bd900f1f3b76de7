#include "CRegistryKey.h"

LONG CRegistryKey::Open(HKEY hParent, LPCWSTR pszSubKey, REGSAM samDesired, DWORD dwOptions) {
  Close();
  HKEY hKey = nullptr;
  LONG result = RegOpenKeyExW(hParent, pszSubKey, dwOptions, samDesired, &hKey);
  if (result == ERROR_SUCCESS) m_hKey = hKey;
  return result;
}

LONG CRegistryKey::Create(HKEY hParent, LPCWSTR pszSubKey, REGSAM samDesired, DWORD dwOptions) {
  Close();
  HKEY hKey = nullptr;
  LONG result = RegCreateKeyExW(hParent, pszSubKey, 0, nullptr, dwOptions, samDesired, nullptr,
                                &hKey, nullptr);
  if (result == ERROR_SUCCESS) m_hKey = hKey;
  return result;
}

LONG CRegistryKey::Close() {
  if (!m_hKey) return ERROR_SUCCESS;
  LONG result = RegCloseKey(m_hKey);
  m_hKey = nullptr;
  return result;
}
