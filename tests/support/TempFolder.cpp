/*
 * Makes a uniquely named folder, does small file work in it and removes the whole tree at the end.
 * The constructor stores the path with a final backslash, so the methods simply append a name to
 * it; an empty path marks a folder that could not be made. WriteBytes and ReadBytes stand apart
 * and take full paths.
 */
#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "CHandle.h"

namespace fs = std::filesystem;

namespace kxtest {

namespace {

// The folder and all below it; read-only files, which DeleteFileW refuses,
// are made writable first.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW fd;
  HANDLE hFind = ::FindFirstFileW((folder + L"\\*").c_str(), &fd);
  if (hFind != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = fd.cFileName;
      // Both entries are listed in a folder; following them would recurse without end or climb out
      // of the tree.
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + L"\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(hFind, &fd));
    ::FindClose(hFind);
  }
  ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

TempFolder::TempFolder(const std::wstring& prefix) {
  WCHAR szTemp[MAX_PATH];
  if (::GetTempPathW(MAX_PATH, szTemp) == 0) return;
  const std::wstring base =
      std::wstring(szTemp) + prefix + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-";
  for (int i = 0; i < 1000 && m_path.empty(); ++i) {
    const std::wstring candidate = base + std::to_wstring(i);
    // CreateDirectoryW fails on a name that exists, so a leftover folder ending in -0 leads to -1,
    // up to 999. Setting m_path ends the loop.
    if (::CreateDirectoryW(candidate.c_str(), nullptr)) m_path = candidate + L"\\";
  }
}

TempFolder::~TempFolder() {
  // The final backslash is cut off because RemoveTree adds its own. An empty path must not get
  // there, as it would name the root of the current drive.
  if (!m_path.empty()) RemoveTree(m_path.substr(0, m_path.size() - 1));
}

bool TempFolder::WriteFile(const std::wstring& name, DWORD dwAttributes) const {
  const CHandle file(::CreateFileW((m_path + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, dwAttributes, nullptr));
  if (!file.IsValid()) return false;
  DWORD written = 0;
  return ::WriteFile(file.Get(), "x", 1, &written, nullptr) && written == 1;
}

bool TempFolder::MakeFolder(const std::wstring& name) const {
  return ::CreateDirectoryW((m_path + name).c_str(), nullptr) != FALSE;
}

bool TempFolder::Exists(const std::wstring& name) const {
  return ::GetFileAttributesW((m_path + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  // A failure here is not checked on its own: the stream then fails to open and the function
  // returns false.
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::ofstream out(fs::path(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(fs::path(path), std::ios::binary);
  // On a stream that did not open, the first iterator already equals the end one, which gives an
  // empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kxtest
