/*
 * Keeps one path as text and derives other forms from it by string work, without checking that it
 * exists. SetPath comes first, as the root name and VirtualStore form read what it stored; the
 * application-data folder comes from the shell instead.
 */
#include "KxFilePath.h"

#include <windows.h>
#include <shlobj.h>

#include "KxStringUtil.h"

namespace {

bool IsSlash(wchar_t ch) { return ch == L'\\' || ch == L'/'; }

bool IsAsciiLetter(wchar_t ch) { return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z'); }

}  // namespace

bool CKxFilePath::SetPath(const wchar_t* pszPath) {
  // Cleared first, so a failed call leaves no path rather than the previous one.
  m_strPath.clear();
  if (pszPath == nullptr) return false;
  std::wstring strPath(pszPath);
  if (!strPath.empty() && strPath.front() == L'"' && strPath.back() == L'"') {
    strPath.erase(0, 1);
    // A lone quote is both front and back, so the erase has already emptied the text.
    if (!strPath.empty()) strPath.pop_back();
  }
  if (strPath.empty()) return false;
  m_strPath.swap(strPath);
  return true;
}

std::wstring CKxFilePath::GetRootName() const {
  const std::wstring& p = m_strPath;
  const size_t n = p.size();
  if (n < 2) return std::wstring();
  if (IsAsciiLetter(p[0]) && p[1] == L':') return p.substr(0, 2);
  if (!IsSlash(p[0])) return std::wstring();
  // \\?\, \\.\ and \??\ prefixes.
  if (n >= 4 && IsSlash(p[3]) && (n == 4 || !IsSlash(p[4]))) {
    // The closing slash is left out: \\?\C:\a gives \\?.
    if ((IsSlash(p[1]) && (p[2] == L'?' || p[2] == L'.')) || (p[1] == L'?' && p[2] == L'?'))
      return p.substr(0, 3);
  }
  // \\server
  if (n >= 3 && IsSlash(p[1]) && !IsSlash(p[2])) {
    // p[2] is already known to be no slash; \\srv\share stops at index 5 and gives \\srv.
    size_t nEnd = 3;
    while (nEnd < n && !IsSlash(p[nEnd])) ++nEnd;
    return p.substr(0, nEnd);
  }
  return std::wstring();
}

void CKxFilePath::GetVirtualStorePath(std::wstring& strPath) const {
  std::wstring strCopy(m_strPath);
  ReplaceAll(strCopy, GetRootName(), L"%LOCALAPPDATA%\\VirtualStore");
  strPath.swap(strCopy);
}

bool CKxFilePath::GetMakerAppDataFolder(std::wstring& strFolder) {
  wchar_t szFolder[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szFolder)))
    return false;
  strFolder = szFolder;
  // Only the name is built; the folder is not created here.
  strFolder += L"\\Ostrel Technology\\KARVEX";
  return true;
}
