#pragma once
// A registry key that cannot be deleted, the way an access right keeps one on
// Windows (Wine enforces none): while the object lives, every deletion of the
// settings store fails with lError for that one key and works as usual for
// any other.

#include <windows.h>

#include <string>

#include "Afx.h"

namespace kxtest {

class KeyDeletionFault {
 public:
  KeyDeletionFault(HKEY hRoot, const std::wstring& path, LONG lError)
      : m_pfnPrevious(Store::s_pfnDeleteTree) {
    Current() = {hRoot, path, lError};
    Store::s_pfnDeleteTree = &Delete;
  }
  ~KeyDeletionFault() { Store::s_pfnDeleteTree = m_pfnPrevious; }
  KeyDeletionFault(const KeyDeletionFault&) = delete;
  KeyDeletionFault& operator=(const KeyDeletionFault&) = delete;

 private:
  // Reaches the store's deletion.
  struct Store : CSettingsStore {
    using CSettingsStore::s_pfnDeleteTree;
  };
  struct Fault {
    HKEY hRoot;
    std::wstring path;
    LONG lError;
  };
  static Fault& Current() {
    static Fault fault;
    return fault;
  }
  static LONG Delete(HKEY hRoot, LPCWSTR pszPath) {
    const Fault& fault = Current();
    if (hRoot == fault.hRoot && _wcsicmp(pszPath, fault.path.c_str()) == 0) return fault.lError;
    return CSettingsStore::DeleteTree(hRoot, pszPath);
  }

  LONG (*m_pfnPrevious)(HKEY, LPCWSTR);
};

}  // namespace kxtest
