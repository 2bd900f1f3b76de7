#include "CFile.h"

#include "CException.h"

void CFile::Remove(LPCWSTR lpszFileName) {
  if (DeleteFileW(lpszFileName)) return;
  const LONG error = static_cast<LONG>(GetLastError());
  throw CFileException(CFileException::OsErrorToException(error), error, lpszFileName);
}
