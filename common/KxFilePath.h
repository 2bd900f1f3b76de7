#pragma once
// One file path: set without its surrounding double quotes, asked for its
// root name, and rewritten into its per-user VirtualStore form.

#include <string>

class CKxFilePath {
 public:
  CKxFilePath() {}
  virtual ~CKxFilePath() {}

  // Stores pszPath without one pair of surrounding double quotes; false, and
  // nothing stored, for a null path or one that is empty after that.
  bool SetPath(const wchar_t* pszPath);
  // The root name as the Windows path grammar has it: a drive ("C:"), the
  // "\\?\" and "\\.\" prefixes, or the server of a UNC path; else empty.
  std::wstring GetRootName() const;
  // The path with its root name replaced by the unexpanded
  // "%LOCALAPPDATA%\VirtualStore"; a path without a root name unchanged.
  void GetVirtualStorePath(std::wstring& strPath) const;

  // <roaming application data>\Ostrel Technology\KARVEX; strFolder is left
  // alone when the shell cannot give the folder.
  static bool GetMakerAppDataFolder(std::wstring& strFolder);

 protected:
  std::wstring m_strPath;
};
