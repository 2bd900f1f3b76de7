/*
 * Finds the build tree through KX_BUILD_DIR and swaps environment variables for a scope. BuildPath
 * reads the variable anew on each call, so a change made by ScopedEnv takes effect at once.
 */
#include "TestEnv.h"

#include <windows.h>

namespace kxtest {

namespace {
void ToBackslashes(std::wstring& s) {
  for (wchar_t& c : s)
    if (c == L'/') c = L'\\';
}
}  // namespace

std::wstring BuildDir() {
  wchar_t buffer[1024];
  DWORD n = GetEnvironmentVariableW(L"KX_BUILD_DIR", buffer, ARRAYSIZE(buffer));
  // When the value does not fit, the call returns the size it needs, here above 1023, and the
  // buffer holds no usable text.
  if (n == 0 || n >= ARRAYSIZE(buffer)) return std::wstring();
  std::wstring dir(buffer, n);
  ToBackslashes(dir);
  while (!dir.empty() && dir.back() == L'\\') dir.pop_back();
  return dir;
}

std::wstring BuildPath(const std::wstring& relative) {
  std::wstring rel = relative;
  ToBackslashes(rel);
  return BuildDir() + L"\\" + rel;
}

ScopedEnv::ScopedEnv(const wchar_t* pszName, const wchar_t* pszValue) : m_strName(pszName) {
  wchar_t szOld[32768];
  DWORD cch = GetEnvironmentVariableW(pszName, szOld, 32768);
  m_bHadValue = cch > 0 && cch < 32768;
  if (m_bHadValue) m_strOld = szOld;
  SetEnvironmentVariableW(pszName, pszValue);
}

ScopedEnv::~ScopedEnv() {
  // A null value deletes the variable, which brings back the state of one that had no value
  // before.
  SetEnvironmentVariableW(m_strName.c_str(), m_bHadValue ? m_strOld.c_str() : nullptr);
}

}  // namespace kxtest
