#pragma once
// CFile: file operations of the layer. Only the static ones are needed.

#include <windows.h>

class CFile {
 public:
  // Deletes the file; throws CFileException (cause from the Win32 error,
  // m_lOsError the error, m_strFileName the name) when DeleteFileW fails.
  static void Remove(LPCWSTR lpszFileName);
};
