#pragma once
// CString: the layer's UTF-16 string.
//
// Value semantics: every CString owns its characters (a std::wstring inside),
// so a copy never shares a buffer and nothing is reference-counted. Lengths and
// positions are int, as the Windows API and the rest of the layer count them.

#include <windows.h>

#include <stdarg.h>

#include <string>

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(LPCWSTR psz) : m_str(psz ? psz : L"") {}  // NOLINT: implicit, as the platform's
  CString(LPCWSTR pch, int nLength) : m_str(pch, pch && nLength > 0 ? nLength : 0) {}
  explicit CString(WCHAR ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCWSTR psz) {
    m_str = psz ? psz : L"";
    return *this;
  }
  CString& operator=(WCHAR ch) {
    m_str.assign(1, ch);
    return *this;
  }

  CString& operator+=(const CString& str) {
    m_str += str.m_str;
    return *this;
  }
  CString& operator+=(LPCWSTR psz) {
    if (psz) m_str += psz;
    return *this;
  }
  CString& operator+=(WCHAR ch) {
    m_str += ch;
    return *this;
  }

  int GetLength() const { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  LPCWSTR GetString() const { return m_str.c_str(); }
  operator LPCWSTR() const { return m_str.c_str(); }  // NOLINT: implicit, as the platform's
  // nIndex must lie in [0, GetLength()).
  WCHAR GetAt(int nIndex) const { return m_str[static_cast<size_t>(nIndex)]; }
  void SetAt(int nIndex, WCHAR ch) { m_str[static_cast<size_t>(nIndex)] = ch; }

  // <0, 0, >0 as wcscmp (exact UTF-16 units); CompareNoCase folds as lstrcmpiW.
  int Compare(LPCWSTR psz) const;
  int CompareNoCase(LPCWSTR psz) const;

  // Position of the first match at or after iStart, -1 when there is none.
  int Find(WCHAR ch, int iStart = 0) const;
  int Find(LPCWSTR pszSub, int iStart = 0) const;
  int ReverseFind(WCHAR ch) const;

  // Every non-overlapping occurrence, left to right; the number replaced.
  // An empty pszOld replaces nothing.
  int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
  int Replace(WCHAR chOld, WCHAR chNew);

  // Counts and positions are clamped to the string.
  CString Left(int nCount) const;
  CString Mid(int iFirst) const;
  CString Mid(int iFirst, int nCount) const;
  CString Right(int nCount) const;

  // printf-style over wide text with the C run-time's Windows conventions:
  // %s and %c take wide arguments, %ld a 32-bit long. A format the run-time
  // rejects leaves the string empty.
  void Format(LPCWSTR pszFormat, ...);
  void FormatV(LPCWSTR pszFormat, va_list args);
  void AppendFormat(LPCWSTR pszFormat, ...);
  void AppendFormatV(LPCWSTR pszFormat, va_list args);

  // String nID of the current resource module (AfxGetResourceHandle), or of
  // hInstance. TRUE when the module has it; otherwise FALSE and the string
  // keeps what it held.
  BOOL LoadString(UINT nID);
  BOOL LoadString(HINSTANCE hInstance, UINT nID);

  // Room for at least nMinBufLength characters and a terminator; the
  // current text is kept. ReleaseBuffer(-1) takes the length up to the first
  // NUL, any other length cuts there. No other member may run in between.
  LPWSTR GetBuffer(int nMinBufLength);
  LPWSTR GetBuffer() { return GetBuffer(0); }
  LPWSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);

  const std::wstring& str() const { return m_str; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a) += b; }
  friend CString operator+(const CString& a, LPCWSTR b) { return CString(a) += b; }
  friend CString operator+(LPCWSTR a, const CString& b) { return CString(a) += b; }
  friend CString operator+(const CString& a, WCHAR b) { return CString(a) += b; }
  friend CString operator+(WCHAR a, const CString& b) { return CString(a) += b; }

  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
  friend bool operator!=(LPCWSTR a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

 private:
  // text := the formatted text; false (text empty) when the run-time refuses
  // the format.
  static bool FormatText(std::wstring& text, LPCWSTR pszFormat, va_list args);

  std::wstring m_str;
};
