#include "CFileFind.h"

#include <wchar.h>

BOOL CFileFind::FindFile(LPCWSTR pszName, DWORD) {
  Close();
  if (!pszName) pszName = L"*.*";
  if (wcslen(pszName) >= MAX_PATH) {
    SetLastError(ERROR_BAD_ARGUMENTS);
    return FALSE;
  }
  m_hFind = FindFirstFileW(pszName, &m_next);
  if (m_hFind == INVALID_HANDLE_VALUE) return FALSE;
  m_bHasNext = true;
  const CString pattern(pszName);
  int cut = -1;
  for (int i = 0; i < pattern.GetLength(); ++i) {
    const WCHAR c = pattern.GetAt(i);
    if (c == L'\\' || c == L'/' || c == L':') cut = i;
  }
  m_strRoot = pattern.Left(cut + 1);
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (m_hFind == INVALID_HANDLE_VALUE || !m_bHasNext) return FALSE;
  m_found = m_next;
  m_bHasFound = true;
  m_bHasNext = ::FindNextFileW(m_hFind, &m_next) != FALSE;
  return m_bHasNext ? TRUE : FALSE;
}

void CFileFind::Close() {
  if (m_hFind != INVALID_HANDLE_VALUE) {
    FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
  }
  m_strRoot.Empty();
  m_bHasNext = false;
  m_bHasFound = false;
}

CString CFileFind::GetFileName() const {
  return m_bHasFound ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetFilePath() const {
  return m_bHasFound ? m_strRoot + m_found.cFileName : CString();
}

ULONGLONG CFileFind::GetLength() const {
  if (!m_bHasFound) return 0;
  return (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  return m_bHasFound && (m_found.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const {
  if (!m_bHasFound) return FALSE;
  const LPCWSTR name = m_found.cFileName;
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}
