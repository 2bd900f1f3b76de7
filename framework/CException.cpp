#include "CException.h"

#include <wchar.h>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  CopyMessage(CString(), lpszError, nMaxError, pnHelpContext);
  return FALSE;
}

BOOL CException::CopyMessage(const CString& strText, LPWSTR lpszError, UINT nMaxError,
                             UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  const UINT length = static_cast<UINT>(strText.GetLength());
  const UINT copied = length < nMaxError ? length : nMaxError - 1;
  wmemcpy(lpszError, strText.GetString(), copied);
  lpszError[copied] = L'\0';
  return !strText.IsEmpty();
}

namespace {

struct OsErrorCause {
  LONG lOsError;
  int cause;
};

const OsErrorCause kOsErrorCauses[] = {
    {NO_ERROR, CFileException::none},
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_BAD_NETPATH, CFileException::badPath},
    {ERROR_BAD_NET_NAME, CFileException::badPath},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_DIRECTORY, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_NETWORK_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_CANNOT_MAKE, CFileException::directoryFull},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_SEEK_ON_DEVICE, CFileException::badSeek},
    {ERROR_NOT_READY, CFileException::hardIO},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_SECTOR_NOT_FOUND, CFileException::hardIO},
    {ERROR_WRITE_FAULT, CFileException::hardIO},
    {ERROR_READ_FAULT, CFileException::hardIO},
    {ERROR_GEN_FAILURE, CFileException::hardIO},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
};

// By cause; %s is the file's name.
const wchar_t* const kCauseTexts[] = {
    L"No error occurred with %s.",
    L"An unexpected error occurred with %s.",
    L"Could not find %s.",
    L"The path of %s is not valid.",
    L"Could not open %s: too many files are open.",
    L"Access to %s was denied.",
    L"An invalid file handle was used with %s.",
    L"Could not remove %s: it is the current folder.",
    L"Could not create %s: the folder is full.",
    L"Could not set the position in %s.",
    L"A hardware error occurred while accessing %s.",
    L"Could not access %s: it is in use by another process.",
    L"Could not access %s: a part of it is locked.",
    L"Could not write %s: the disk is full.",
    L"The end of %s was reached unexpectedly.",
};
static_assert(sizeof(kCauseTexts) / sizeof(kCauseTexts[0]) == CFileException::endOfFile + 1,
              "one text per cause");

}  // namespace

int CFileException::OsErrorToException(LONG lOsError) {
  for (const OsErrorCause& e : kOsErrorCauses)
    if (e.lOsError == lOsError) return e.cause;
  return genericException;
}

BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  const int cause = m_cause >= none && m_cause <= endOfFile ? m_cause : genericException;
  CString text;
  text.Format(kCauseTexts[cause],
              m_strFileName.IsEmpty() ? L"an unnamed file" : m_strFileName.GetString());
  return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}
