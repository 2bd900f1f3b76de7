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
  // below the store's root otherwise (see DeleteTree). TRUE when the key is
  // gone. FALSE for a read-only store, an empty path, a missing key or a
  // part that cannot be deleted (what was deleted before the failure stays
  // deleted); GetLastError then tells which, ERROR_FILE_NOT_FOUND for a key
  // that is not there.
  virtual BOOL DeleteKey(LPCWSTR pszPath, BOOL bAdmin = FALSE);

  // Deletes hRoot\pszPath and everything below it; the Win32 result. A
  // registry link (a key made with REG_OPTION_CREATE_LINK), inside the tree
  // or at pszPath itself, is deleted as a key of its own: what it points to
  // is never entered or touched. RegDeleteTreeW would follow it.
  static LONG DeleteTree(HKEY hRoot, LPCWSTR pszPath);

  HKEY GetRootKey() const { return m_hRoot; }
  BOOL IsReadOnly() const { return m_bReadOnly; }

 protected:
  // The open key, nullptr when there is none.
  HKEY GetOpenKey() const { return m_key.Get(); }

  // The deletion DeleteKey runs: DeleteTree, unless a test has put one of
  // its own here to see a deletion fail the way Wine never lets it (Wine
  // does not enforce the access rights of keys).
  static LONG (*s_pfnDeleteTree)(HKEY hRoot, LPCWSTR pszPath);

 private:
  const HKEY m_hRoot;
  const BOOL m_bReadOnly;
  CRegistryKey m_key;
};
