#include "UtilCleanReport.h"

#include <vector>

void CUtilCleanReport::AddKept(const CString& strItem, LONG lError) {
  const CFileException error(CFileException::OsErrorToException(lError), lError, strItem);
  // Room for the item and the longest sentence around it.
  std::vector<WCHAR> text(static_cast<size_t>(strItem.GetLength()) + 128);
  error.GetErrorMessage(text.data(), static_cast<UINT>(text.size()));
  if (!m_strText.IsEmpty()) m_strText += L'\n';
  m_strText += text.data();
}
