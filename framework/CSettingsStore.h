#pragma once
// CSettingsStore: registry access below HKEY_LOCAL_MACHINE (bAdmin TRUE) or
// HKEY_CURRENT_USER (bAdmin FALSE), optionally read only. It holds at most
// one open key, which Close or the destructor closes.

#include <windows.h>

#include "CRegistryKey.h"
#include "CString.h"

class CSettingsStore {
 public:
  CSettingsStore(BOOL bAdmin, BOOL bReadOnly);
  virtual ~CSettingsStore() = default;
  CSettingsStore(const CSettingsStore&) = delete;
  CSettingsStore& operator=(const CSettingsStore&) = delete;

  // Opens the existing key at pszPath below the root, closing the key held
  // before. A read-only store asks only for KEY_QUERY_VALUE |
  // KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY, a writable one for KEY_READ |
  // KEY_WRITE. FALSE when the key is missing or access is refused.
  virtual BOOL Open(LPCWSTR pszPath);
  virtual void Close();

  // Empties str, then reads the value pszValue of the open key: TRUE with its
  // text for REG_SZ and REG_EXPAND_SZ (delivered unexpanded), FALSE for any
  // other type, a missing value or no open key.
  virtual BOOL Read(LPCWSTR pszValue, CString& str);

  // Closes the open key, then deletes the key at pszPath with all its
  // subkeys and values, below HKEY_LOCAL_MACHINE when bAdmin is TRUE and
  // below the store's root otherwise. FALSE for a read-only store, an empty
  // path, a missing key or a part that cannot be deleted (what was deleted
  // before the failure stays deleted).
  virtual BOOL DeleteKey(LPCWSTR pszPath, BOOL bAdmin = FALSE);

  HKEY GetRootKey() const { return m_hRoot; }
  BOOL IsReadOnly() const { return m_bReadOnly; }

 protected:
  // The open key, nullptr when there is none.
  HKEY GetOpenKey() const { return m_key.Get(); }

 private:
  const HKEY m_hRoot;
  const BOOL m_bReadOnly;
  CRegistryKey m_key;
};
