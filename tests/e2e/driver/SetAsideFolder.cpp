#include "SetAsideFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace kxe2e {

SetAsideFolder::SetAsideFolder(const std::wstring& path) : m_path(path) {
  std::error_code ec;
  if (!fs::exists(m_path, ec)) {
    m_ready = !ec;
    return;
  }
  std::wstring saved = m_path + L".kxe2e-saved";
  if (fs::exists(saved, ec)) return;  // an earlier run did not restore it: leave both alone
  fs::rename(m_path, saved, ec);
  if (ec) return;
  m_saved = saved;
  m_ready = true;
}

SetAsideFolder::~SetAsideFolder() {
  if (!m_ready) return;
  std::error_code ec;
  fs::remove_all(m_path, ec);
  if (!m_saved.empty()) fs::rename(m_saved, m_path, ec);
}

}  // namespace kxe2e
