#include "CoreVersion.h"

#include <vector>

int ReadCoreMajorVersion(LPCWSTR pszPath) {
  DWORD dwHandle = 0;
  const DWORD nSize = GetFileVersionInfoSizeW(pszPath, &dwHandle);
  if (nSize == 0) return 0;
  std::vector<BYTE> block(nSize);
  if (!GetFileVersionInfoW(pszPath, 0, nSize, block.data())) return 0;

  // The root block is the VS_FIXEDFILEINFO; a block shorter than that is not
  // one to read from.
  LPVOID pValue = nullptr;
  UINT nLength = 0;
  if (!VerQueryValueW(block.data(), L"\\", &pValue, &nLength) || !pValue ||
      nLength < sizeof(VS_FIXEDFILEINFO))
    return 0;
  return HIWORD(static_cast<const VS_FIXEDFILEINFO*>(pValue)->dwFileVersionMS);
}
