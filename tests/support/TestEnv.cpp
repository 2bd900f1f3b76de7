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

}  // namespace kxtest
