#pragma once
// Keys under HKEY_CURRENT_USER that a test makes and that go again with it:
// the destructor deletes, with its subtree, the topmost key that each
// CreateKey call had to make, and nothing that existed before.

#include <windows.h>

#include <string>
#include <vector>

namespace kxtest {

class RegistryScratch {
 public:
  RegistryScratch() = default;
  ~RegistryScratch();
  RegistryScratch(const RegistryScratch&) = delete;
  RegistryScratch& operator=(const RegistryScratch&) = delete;

  // Makes the key with any missing parents; true when it exists afterwards.
  bool CreateKey(const std::wstring& path);
  // Makes the key if needed and sets a REG_SZ value in it.
  bool SetString(const std::wstring& path, const std::wstring& name, const std::wstring& value);
  // Makes the key if needed as CreateSettingsKey lays it out.
  bool CreateSettings(const std::wstring& path);

 private:
  std::vector<std::wstring> m_created;
};

}  // namespace kxtest
