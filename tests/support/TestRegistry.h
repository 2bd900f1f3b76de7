#pragma once
// Registry set-up for tests: keys and values created with full access.

#include <windows.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "CHandle.h"
#include "CRegistryKey.h"

namespace kxtest {

// Creates the key with any missing parents; true when it exists afterwards.
inline bool CreateRegKey(HKEY root, const std::wstring& path) {
  CRegistryKey key;
  return key.Create(root, path.c_str(), KEY_ALL_ACCESS) == ERROR_SUCCESS;
}

inline bool RegKeyExists(HKEY root, const std::wstring& path) {
  CRegistryKey key;
  return key.Open(root, path.c_str(), KEY_READ) == ERROR_SUCCESS;
}

inline bool RegValueExists(HKEY root, const std::wstring& path, LPCWSTR name) {
  return RegGetValueW(root, path.c_str(), name, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

// Sets a value of the key, creating the key first; true on success.
inline bool SetRegValue(HKEY root, const std::wstring& path, LPCWSTR name, DWORD type,
                        const void* data, DWORD size) {
  CRegistryKey key;
  return key.Create(root, path.c_str(), KEY_ALL_ACCESS) == ERROR_SUCCESS &&
         RegSetValueExW(key.Get(), name, 0, type, static_cast<const BYTE*>(data), size) ==
             ERROR_SUCCESS;
}

// A text value with its terminator, REG_SZ unless told.
inline bool SetRegString(HKEY root, const std::wstring& path, LPCWSTR name,
                         const std::wstring& text, DWORD type = REG_SZ) {
  return SetRegValue(root, path, name, type, text.c_str(),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// The maker's key, below which the product keeps its settings.
constexpr wchar_t kMakerKey[] = L"SOFTWARE\\Ostrel Technology";

// A settings key as the product leaves it: a value, a subkey with a value of
// its own (Recent\Files, "1") and an empty subkey (Options), so that a
// deletion must take a whole subtree. The key is made if needed.
inline bool CreateSettingsKey(HKEY root, const std::wstring& path) {
  return SetRegString(root, path, L"Window", L"0 0 640 480") &&
         SetRegString(root, path + L"\\Recent\\Files", L"1", L"C:\\a.krvx") &&
         CreateRegKey(root, path + L"\\Options");
}

// The REG_SZ value of the key, empty when the key or the value is missing.
inline std::wstring GetRegString(HKEY root, const std::wstring& path, LPCWSTR name) {
  wchar_t text[512];
  DWORD cb = sizeof(text);
  if (RegGetValueW(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &cb) != ERROR_SUCCESS)
    return std::wstring();
  return text;
}

// The kernel's name of a key: \REGISTRY\MACHINE\... or \REGISTRY\USER\<SID>\...
// for the current user; empty when the user's SID cannot be read.
inline std::wstring NtKeyPath(HKEY root, const std::wstring& path) {
  if (root == HKEY_LOCAL_MACHINE) return L"\\REGISTRY\\MACHINE\\" + path;
  CHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return std::wstring();
  std::vector<BYTE> user(512);
  DWORD cb = 0;
  const BOOL ok = GetTokenInformation(token.Get(), TokenUser, user.data(),
                                      static_cast<DWORD>(user.size()), &cb);
  LPWSTR pszSid = nullptr;
  if (!ok || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &pszSid))
    return std::wstring();
  std::wstring result = L"\\REGISTRY\\USER\\" + std::wstring(pszSid) + L"\\" + path;
  LocalFree(pszSid);
  return result;
}

// Creates root\path as a registry link to the key named ntTarget (see
// NtKeyPath); its parents are created as ordinary keys.
inline bool CreateRegLink(HKEY root, const std::wstring& path, const std::wstring& ntTarget) {
  CRegistryKey key;
  if (key.Create(root, path.c_str(), KEY_ALL_ACCESS | KEY_CREATE_LINK, REG_OPTION_CREATE_LINK) !=
      ERROR_SUCCESS)
    return false;
  // The target's name without a terminator.
  return RegSetValueExW(key.Get(), L"SymbolicLinkValue", 0, REG_LINK,
                        reinterpret_cast<const BYTE*>(ntTarget.c_str()),
                        static_cast<DWORD>(ntTarget.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace kxtest
