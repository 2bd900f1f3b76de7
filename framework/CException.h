#pragma once
// CException and CFileException: the layer's exceptions. They are thrown by
// value (throw CFileException(...)) and caught by const reference; the
// window-procedure guard shows GetErrorMessage's text.

#include <windows.h>

#include "CObject.h"
#include "CString.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  CException() = default;
  CException(const CException&) = default;
  CException& operator=(const CException&) = default;

  // Copies the text of the error, cut to nMaxError - 1 characters and a
  // terminator, into lpszError; *pnHelpContext (when given) := 0. TRUE when
  // there is a text. The base has none: FALSE with an empty buffer.
  virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                               UINT* pnHelpContext = nullptr) const;

 protected:
  // Copies strText the way GetErrorMessage describes.
  static BOOL CopyMessage(const CString& strText, LPWSTR lpszError, UINT nMaxError,
                          UINT* pnHelpContext);
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)

 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

  // The cause that goes with a Win32 error code; genericException for codes
  // without one of their own.
  static int OsErrorToException(LONG lOsError);

  // A sentence of the cause naming m_strFileName.
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                       UINT* pnHelpContext = nullptr) const override;

  int m_cause;
  LONG m_lOsError;  // the Win32 error, -1 when there is none
  CString m_strFileName;
};
