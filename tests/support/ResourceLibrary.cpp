/*
 * Loads one kxures.dll and makes it the MFC resource handle for the object's life. The previous
 * handle is saved even when loading fails, so the destructor can restore it unconditionally.
 */
#include "ResourceLibrary.h"

#include "Afx.h"
#include "TestEnv.h"

namespace kxtest {

ResourceLibrary::ResourceLibrary(const std::wstring& variant) {
  std::wstring path = L"product/kxures/";
  if (!variant.empty()) path += variant + L"/";
  m_hModule = ::LoadLibraryW(BuildPath(path + L"kxures.dll").c_str());
  m_hPrevious = AfxGetResourceHandle();
  if (m_hModule) AfxSetResourceHandle(m_hModule);
}

ResourceLibrary::~ResourceLibrary() {
  // Restored before FreeLibrary, so the resource handle does not outlast its module.
  AfxSetResourceHandle(m_hPrevious);
  if (m_hModule) ::FreeLibrary(m_hModule);
}

std::wstring ResourceLibrary::String(UINT nID) const {
  CString str;
  str.LoadString(m_hModule, nID);
  return str.GetString();
}

}  // namespace kxtest
