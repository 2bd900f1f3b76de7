#pragma once
// A fresh folder in the temporary folder for one test, and the small file work
// that tests do in it.

#include <windows.h>

#include <string>

namespace kxtest {

// <temp>\<prefix>-<process id>-<n>, made new: Wine reuses process ids, so a
// folder that a crashed run left is passed over, never reused. It goes with
// its contents (read-only files included) when the object goes.
class TempFolder {
 public:
  explicit TempFolder(const std::wstring& prefix = L"kxtest");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Ends with a backslash; empty when no folder could be made.
  const std::wstring& Path() const { return m_path; }
  std::wstring Path(const std::wstring& name) const { return m_path + name; }

  // A file of one byte, "x".
  bool WriteFile(const std::wstring& name, DWORD dwAttributes = FILE_ATTRIBUTE_NORMAL) const;
  bool MakeFolder(const std::wstring& name) const;
  bool Exists(const std::wstring& name) const;

 private:
  std::wstring m_path;
};

// Writes the bytes to the file, making missing parent folders first.
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string ReadBytes(const std::wstring& path);

}  // namespace kxtest
