#include "KxStringUtil.h"

#include <cstdarg>
#include <cwchar>
#include <cstdio>

namespace {

const wchar_t kBlanks[] = L" \t";

// The format as it is handed to the formatter: see KxStringUtil.h.
std::wstring RewriteFormat(const wchar_t* pszFormat) {
  std::wstring strFormat(pszFormat);
  ReplaceAll(strFormat, L"%s", L"%ls");
  ReplaceAll(strFormat, L"%c", L"%lc");
  return strFormat;
}

// Counts what the formatter would write, without writing. The counting call
// must be the engine behind std::vswprintf: with MinGW's C99 stdio (which its
// C++ library turns on) that is __mingw_vsnwprintf, otherwise the CRT's.
int MeasureV(const wchar_t* pszFormat, va_list args) {
#if defined(__MINGW32__) && __USE_MINGW_ANSI_STDIO
  return __mingw_vsnwprintf(nullptr, 0, pszFormat, args);
#else
  return _vscwprintf(pszFormat, args);
#endif
}

}  // namespace

// ---------------------------------------------------------------------------
// Formatting
// ---------------------------------------------------------------------------

int FormatString(wchar_t* pszBuffer, size_t nCapacity, const wchar_t* pszFormat, ...) {
  if (pszBuffer == nullptr || pszFormat == nullptr || nCapacity == 0) return -1;
  const std::wstring strFormat = RewriteFormat(pszFormat);

  va_list args;
  va_start(args, pszFormat);
  va_list argsMeasure;
  va_copy(argsMeasure, args);
  const int nNeeded = MeasureV(strFormat.c_str(), argsMeasure);
  va_end(argsMeasure);

  int nResult = -1;
  if (nNeeded < 0 || static_cast<size_t>(nNeeded) >= nCapacity) {
    pszBuffer[0] = L'\0';
  } else {
    nResult = std::vswprintf(pszBuffer, nCapacity, strFormat.c_str(), args);
    if (nResult < 0) pszBuffer[0] = L'\0';
  }
  va_end(args);
  return nResult < 0 ? -1 : nResult;
}

int FormatLength(const wchar_t* pszFormat, ...) {
  if (pszFormat == nullptr) return -1;
  const std::wstring strFormat = RewriteFormat(pszFormat);
  va_list args;
  va_start(args, pszFormat);
  const int nLength = MeasureV(strFormat.c_str(), args);
  va_end(args);
  return nLength < 0 ? -1 : nLength;
}

// ---------------------------------------------------------------------------
// Trimming
// ---------------------------------------------------------------------------

void TrimLeft(std::wstring& s) {
  const size_t nFirst = s.find_first_not_of(kBlanks);
  if (nFirst == std::wstring::npos)
    s.clear();
  else
    s.erase(0, nFirst);
}

void TrimRight(std::wstring& s) { TrimRightOf(s, kBlanks); }

void TrimRightOf(std::wstring& s, const std::wstring& strSet) {
  if (strSet.empty()) return;
  const size_t nLast = s.find_last_not_of(strSet);
  if (nLast == std::wstring::npos)
    s.clear();
  else
    s.erase(nLast + 1);
}

// ---------------------------------------------------------------------------
// Cutting
// ---------------------------------------------------------------------------

std::wstring Left(const std::wstring& s, const size_t& n) { return s.substr(0, n); }

std::wstring Mid(const std::wstring& s, const int& n) {
  // A negative position becomes a huge one, which substr rejects as well.
  return s.substr(static_cast<size_t>(n));
}

// ---------------------------------------------------------------------------
// Replacing
// ---------------------------------------------------------------------------

uint32_t ReplaceAll(std::wstring& s, const std::wstring& strFind, const std::wstring& strReplace) {
  if (strFind.empty()) return 0;
  uint32_t nCount = 0;
  size_t nPos = 0;
  while (strFind.length() <= s.length() && nPos <= s.length() - strFind.length()) {
    nPos = s.find(strFind, nPos);
    if (nPos == std::wstring::npos) break;
    s.replace(nPos, strFind.length(), strReplace);
    nPos += strReplace.length();
    ++nCount;
  }
  return nCount;
}

uint32_t ReplaceCharWithSpace(std::wstring& s, wchar_t ch) {
  uint32_t nCount = 0;
  for (wchar_t& c : s) {
    if (c == ch) {
      c = L' ';
      ++nCount;
    }
  }
  return nCount;
}
