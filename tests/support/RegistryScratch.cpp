/*
 * Remembers which registry keys had to be made, so that the destructor can take away just those.
 * SetString and CreateSettings go through CreateKey before they write, which puts the record ahead
 * of the data.
 */
#include "RegistryScratch.h"

#include "TestRegistry.h"

namespace kxtest {

RegistryScratch::~RegistryScratch() {
  for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
    RegDeleteTreeW(HKEY_CURRENT_USER, it->c_str());
}

bool RegistryScratch::CreateKey(const std::wstring& path) {
  // The first missing key on the path is the one to take away again.
  for (size_t end = path.find(L'\\');; end = path.find(L'\\', end + 1)) {
    std::wstring prefix = path.substr(0, end);
    if (!RegKeyExists(HKEY_CURRENT_USER, prefix)) {
      // With only a present, a\b\c records a\b, whose subtree takes c along. Recording before the
      // creation also covers a path made only in part.
      m_created.push_back(prefix);
      break;
    }
    if (end == std::wstring::npos) break;
  }
  return CreateRegKey(HKEY_CURRENT_USER, path);
}

bool RegistryScratch::SetString(const std::wstring& path, const std::wstring& name,
                                const std::wstring& value) {
  return CreateKey(path) && SetRegString(HKEY_CURRENT_USER, path, name.c_str(), value);
}

bool RegistryScratch::CreateSettings(const std::wstring& path) {
  return CreateKey(path) && CreateSettingsKey(HKEY_CURRENT_USER, path);
}

}  // namespace kxtest
