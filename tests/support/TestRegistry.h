#pragma once
// Registry set-up for tests: keys and values created with full access.

#include <windows.h>

#include <string>

namespace kxtest {

// Creates the key with any missing parents; true when it exists afterwards.
inline bool CreateRegKey(HKEY root, const std::wstring& path) {
  HKEY key;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

inline bool RegKeyExists(HKEY root, const std::wstring& path) {
  HKEY key;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Sets a value of the key, creating the key first; true on success.
inline bool SetRegValue(HKEY root, const std::wstring& path, LPCWSTR name, DWORD type,
                        const void* data, DWORD size) {
  HKEY key;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LONG result = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

// A text value with its terminator, REG_SZ unless told.
inline bool SetRegString(HKEY root, const std::wstring& path, LPCWSTR name,
                         const std::wstring& text, DWORD type = REG_SZ) {
  return SetRegValue(root, path, name, type, text.c_str(),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace kxtest
