#pragma once
// CRegistryKey: an open registry key, closed by the destructor.

#include <windows.h>

class CRegistryKey {
 public:
  CRegistryKey() = default;
  ~CRegistryKey() { Close(); }
  CRegistryKey(const CRegistryKey&) = delete;
  CRegistryKey& operator=(const CRegistryKey&) = delete;

  HKEY Get() const { return m_hKey; }
  bool IsOpen() const { return m_hKey != nullptr; }

  // The results are the API's (ERROR_SUCCESS on success). Open closes the
  // key held before; dwOptions is RegOpenKeyExW's (REG_OPTION_OPEN_LINK
  // opens a registry link itself instead of the key it points to).
  LONG Open(HKEY hParent, LPCWSTR pszSubKey, REGSAM samDesired, DWORD dwOptions = 0);
  // Opens the key, making it and any missing parents first. dwOptions is
  // RegCreateKeyExW's (REG_OPTION_CREATE_LINK makes a registry link).
  LONG Create(HKEY hParent, LPCWSTR pszSubKey, REGSAM samDesired, DWORD dwOptions = 0);
  LONG Close();
  LONG QueryValue(LPCWSTR pszName, DWORD* pdwType, BYTE* pData, DWORD* pcbData) const {
    return RegQueryValueExW(m_hKey, pszName, nullptr, pdwType, pData, pcbData);
  }

 private:
  HKEY m_hKey = nullptr;
};
