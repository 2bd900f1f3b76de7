#pragma once
// The stand-in resource library as the class library's resource source.

#include <windows.h>

#include <string>

namespace kxtest {

// kxures.dll of <build>/product/kxures/<variant> (the complete library when
// variant is empty) as the resource source while the object lives.
class ResourceLibrary {
 public:
  explicit ResourceLibrary(const std::wstring& variant = L"");
  ~ResourceLibrary();
  ResourceLibrary(const ResourceLibrary&) = delete;
  ResourceLibrary& operator=(const ResourceLibrary&) = delete;

  bool IsLoaded() const { return m_hModule != nullptr; }
  // String nID of the library's string table, empty when missing.
  std::wstring String(UINT nID) const;

 private:
  HMODULE m_hModule = nullptr;
  HINSTANCE m_hPrevious = nullptr;
};

}  // namespace kxtest
