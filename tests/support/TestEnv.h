#pragma once
// What the test programs need to know of their surroundings.

#include <string>

namespace kxtest {

// The build tree as a Windows path, with backslashes and no trailing one
// (CTest passes it in KX_BUILD_DIR). Empty when the variable is not set.
std::wstring BuildDir();

// A path below the build tree: BuildDir() + "\" + relative, '/' made '\'.
std::wstring BuildPath(const std::wstring& relative);

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const wchar_t* pszName, const wchar_t* pszValue);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::wstring m_strName;
  std::wstring m_strOld;
  bool m_bHadValue;
};

}  // namespace kxtest
