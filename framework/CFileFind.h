#pragma once
// CFileFind: a directory search over FindFirstFileW / FindNextFileW.
//
// FindFile starts the search and looks ahead one entry; each FindNextFile
// makes the next entry current and says whether another follows. So the
// last entry is current after the FindNextFile that gives FALSE:
//
//   BOOL more = finder.FindFile(pattern);
//   while (more) {
//     more = finder.FindNextFile();
//     ... finder.GetFilePath() ...
//   }

#include <windows.h>

#include "CString.h"

class CFileFind {
 public:
  CFileFind() = default;
  virtual ~CFileFind() { Close(); }
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // Starts a search for pszName ("*.*" when nullptr), ending the one before.
  // FALSE when nothing matches or the pattern has MAX_PATH characters or
  // more, which the platform's finder refuses.
  virtual BOOL FindFile(LPCWSTR pszName = nullptr, DWORD dwUnused = 0);
  // Makes the next entry current; FALSE when it is the last (it is current
  // all the same) or when there is no search.
  virtual BOOL FindNextFile();
  void Close();

  // Of the current entry; empty or FALSE before the first FindNextFile.
  CString GetFileName() const;
  // The folder part of the pattern followed by the entry's name.
  CString GetFilePath() const;
  // The folder part of the pattern: up to and with its last '\', '/' or ':'.
  CString GetRoot() const { return m_strRoot; }
  ULONGLONG GetLength() const;
  // TRUE when the entry has any of the attribute bits in dwMask.
  BOOL MatchesMask(DWORD dwMask) const;
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  // TRUE for the entries "." and "..".
  BOOL IsDots() const;

 private:
  HANDLE m_hFind = INVALID_HANDLE_VALUE;
  CString m_strRoot;
  WIN32_FIND_DATAW m_next = {};   // the entry the next FindNextFile makes current
  WIN32_FIND_DATAW m_found = {};  // the current entry
  bool m_bHasNext = false;
  bool m_bHasFound = false;
};
