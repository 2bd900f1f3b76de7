#pragma once
// A resource library mapped as data, to read the texts that a program shows
// from the same file that the program reads them from.

#include <windows.h>

#include <string>

namespace kxe2e {

class ResourceTexts {
 public:
  explicit ResourceTexts(const std::wstring& path)
      : m_module(LoadLibraryExW(path.c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ResourceTexts() {
    if (m_module) FreeLibrary(m_module);
  }
  ResourceTexts(const ResourceTexts&) = delete;
  ResourceTexts& operator=(const ResourceTexts&) = delete;

  bool IsLoaded() const { return m_module != nullptr; }
  // The string of the string table; empty when the library lacks it.
  std::wstring String(UINT id) const;

 private:
  HMODULE m_module;
};

}  // namespace kxe2e
