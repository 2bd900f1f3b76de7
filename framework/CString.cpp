#include "CString.h"

#include <stdarg.h>
#include <stdio.h>
#include <wchar.h>

#include "CWinApp.h"

int CString::Compare(LPCWSTR psz) const { return wcscmp(m_str.c_str(), psz ? psz : L""); }

int CString::CompareNoCase(LPCWSTR psz) const { return _wcsicmp(m_str.c_str(), psz ? psz : L""); }

int CString::Find(WCHAR ch, int iStart) const {
  if (iStart < 0 || iStart > GetLength()) return -1;
  size_t pos = m_str.find(ch, static_cast<size_t>(iStart));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCWSTR pszSub, int iStart) const {
  if (!pszSub || iStart < 0 || iStart > GetLength()) return -1;
  size_t pos = m_str.find(pszSub, static_cast<size_t>(iStart));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(WCHAR ch) const {
  size_t pos = m_str.rfind(ch);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew) {
  if (!pszOld || !*pszOld) return 0;
  const std::wstring oldText(pszOld);
  const std::wstring newText(pszNew ? pszNew : L"");
  std::wstring result;
  int count = 0;
  size_t from = 0;
  for (size_t pos; (pos = m_str.find(oldText, from)) != std::wstring::npos;
       from = pos + oldText.size()) {
    result.append(m_str, from, pos - from);
    result += newText;
    ++count;
  }
  if (count == 0) return 0;
  result.append(m_str, from, std::wstring::npos);
  m_str.swap(result);
  return count;
}

int CString::Replace(WCHAR chOld, WCHAR chNew) {
  int count = 0;
  for (WCHAR& c : m_str)
    if (c == chOld) {
      c = chNew;
      ++count;
    }
  return count;
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Mid(int iFirst) const { return Mid(iFirst, GetLength()); }

CString CString::Mid(int iFirst, int nCount) const {
  const int length = GetLength();
  if (iFirst < 0) iFirst = 0;
  if (iFirst >= length || nCount <= 0) return CString();
  if (nCount > length - iFirst) nCount = length - iFirst;
  return CString(m_str.c_str() + iFirst, nCount);
}

CString CString::Right(int nCount) const {
  const int length = GetLength();
  if (nCount <= 0) return CString();
  if (nCount >= length) return *this;
  return CString(m_str.c_str() + (length - nCount), nCount);
}

// ---------------------------------------------------------------------------
// Formatting
//
// _vscwprintf and _vsnwprintf are the C run-time's own (not MinGW's C99
// replacements), so %s in a wide format takes a wide string as on Windows.

void CString::Format(LPCWSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CString::FormatV(LPCWSTR pszFormat, va_list args) {
  // Formatted aside first: an argument may be this string.
  std::wstring text;
  FormatText(text, pszFormat, args);
  m_str.swap(text);
}

void CString::AppendFormat(LPCWSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

void CString::AppendFormatV(LPCWSTR pszFormat, va_list args) {
  std::wstring text;
  if (FormatText(text, pszFormat, args)) m_str += text;
}

bool CString::FormatText(std::wstring& text, LPCWSTR pszFormat, va_list args) {
  text.clear();
  if (!pszFormat) return false;
  va_list measure;
  va_copy(measure, args);
  const int length = _vscwprintf(pszFormat, measure);
  va_end(measure);
  if (length <= 0) return length == 0;
  text.assign(static_cast<size_t>(length) + 1, L'\0');
  const int written = _vsnwprintf(&text[0], text.size(), pszFormat, args);
  if (written < 0) {
    text.clear();
    return false;
  }
  text.resize(static_cast<size_t>(written));
  return true;
}

// ---------------------------------------------------------------------------
// Resources
//
// A string table is stored in blocks of 16 strings: block nID / 16 + 1 holds
// string nID at position nID % 16, each string as a WORD length followed by
// that many characters, without terminator. An absent string has length 0.

BOOL CString::LoadString(UINT nID) { return LoadString(AfxGetResourceHandle(), nID); }

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID) {
  HRSRC block = FindResourceW(hInstance, MAKEINTRESOURCEW((nID >> 4) + 1), RT_STRING);
  if (!block) return FALSE;
  HGLOBAL loaded = LoadResource(hInstance, block);
  const DWORD size = SizeofResource(hInstance, block);
  const WORD* p = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
  if (!p) return FALSE;
  const WORD* const end = p + size / sizeof(WORD);
  for (UINT i = nID & 15; i > 0; --i) {
    if (p >= end) return FALSE;
    p += 1 + *p;
  }
  if (p >= end || *p == 0 || *p > end - p - 1) return FALSE;
  m_str.assign(reinterpret_cast<LPCWSTR>(p + 1), *p);
  return TRUE;
}

// ---------------------------------------------------------------------------
// Buffer access

LPWSTR CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength));
  return &m_str[0];
}

LPWSTR CString::GetBufferSetLength(int nNewLength) {
  m_str.resize(nNewLength > 0 ? static_cast<size_t>(nNewLength) : 0);
  return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength) {
  size_t length =
      nNewLength < 0 ? wcsnlen(m_str.c_str(), m_str.size()) : static_cast<size_t>(nNewLength);
  if (length < m_str.size()) m_str.resize(length);
}
