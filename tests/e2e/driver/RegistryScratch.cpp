#include "RegistryScratch.h"

#include "CRegistryKey.h"

namespace kxe2e {

RegistryScratch::~RegistryScratch() {
  for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
    RegDeleteTreeW(HKEY_CURRENT_USER, it->c_str());
}

bool RegistryScratch::CreateKey(const std::wstring& path) {
  // The first missing key on the path is the one to take away again.
  for (size_t end = path.find(L'\\');; end = path.find(L'\\', end + 1)) {
    std::wstring prefix = path.substr(0, end);
    if (!KeyExists(prefix)) {
      m_created.push_back(prefix);
      break;
    }
    if (end == std::wstring::npos) break;
  }
  CRegistryKey key;
  return key.Create(HKEY_CURRENT_USER, path.c_str(), KEY_WRITE) == ERROR_SUCCESS;
}

bool RegistryScratch::SetString(const std::wstring& path, const std::wstring& name,
                                const std::wstring& value) {
  if (!CreateKey(path)) return false;
  const DWORD size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), REG_SZ, value.c_str(),
                         size) == ERROR_SUCCESS;
}

bool RegistryScratch::KeyExists(const std::wstring& path) {
  CRegistryKey key;
  return key.Open(HKEY_CURRENT_USER, path.c_str(), KEY_READ) == ERROR_SUCCESS;
}

bool RegistryScratch::ValueExists(const std::wstring& path, const std::wstring& name) {
  return RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_ANY, nullptr, nullptr,
                      nullptr) == ERROR_SUCCESS;
}

}  // namespace kxe2e
