#pragma once
// A folder that a test may fill as it likes and that is as it was afterwards:
// a folder already at the path is moved aside for the test and brought back
// by the destructor, after whatever the test left there has been removed.

#include <string>

namespace kxe2e {

class SetAsideFolder {
 public:
  explicit SetAsideFolder(const std::wstring& path);
  ~SetAsideFolder();
  SetAsideFolder(const SetAsideFolder&) = delete;
  SetAsideFolder& operator=(const SetAsideFolder&) = delete;

  // False when a folder that was there could not be moved aside: the test
  // must not go on, or it would work on the user's own files.
  bool IsReady() const { return m_ready; }
  const std::wstring& Path() const { return m_path; }

 private:
  std::wstring m_path;
  std::wstring m_saved;
  bool m_ready = false;
};

}  // namespace kxe2e
