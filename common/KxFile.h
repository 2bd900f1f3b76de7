#pragma once
// A text file read whole or written piece by piece through a code-page
// converter (UTF-8 unless told otherwise), with safe save.
//
// With safe save the object works on a temporary file in the user's temporary
// folder while it is open: a copy of the target, or a new empty file when the
// target is opened with std::ios_base::trunc or does not exist yet. Close
// puts it in place of the target only when something was written, and the
// write succeeded; then it removes it. The target then holds either its
// previous content or the whole new text, never a mix. Only when no temporary
// file can be prepared does the object work on the target itself.
//
// The stream runs in the run-time's text mode unless the mode says binary:
// LF is written as CR LF, CR LF is read as LF and a 0x1A byte ends the data.

#include <fstream>
#include <ios>
#include <memory>
#include <streambuf>
#include <string>

class CKxCharConverter;

class CKxFile {
 public:
  CKxFile();
  // Closes the file first, so pending writes reach the target.
  virtual ~CKxFile();

  // The object owns an open stream and its temporary file.
  CKxFile(const CKxFile&) = delete;
  CKxFile& operator=(const CKxFile&) = delete;

  // Opens pszPath with mode, which reaches the stream as it is. False for a
  // null or empty path, when no stream could be opened, and on an object that
  // is already open (that opening goes on untouched).
  bool Open(const wchar_t* pszPath, std::ios_base::openmode mode);
  // Open(pszPath, std::ios_base::in) for a path that exists; false otherwise.
  bool OpenForRead(const wchar_t* pszPath);

  // Reads the rest of the stream into strText; gives its length in UTF-16
  // units. A NUL byte ends the text, a byte-order mark stays in it.
  size_t ReadAll(std::wstring& strText);
  // Writes the bytes of pszText, nothing added. Empty text writes nothing.
  void WriteString(const wchar_t* pszText);
  // Closes the stream and settles the temporary file. Reports nothing: a
  // target that cannot be replaced keeps its content. A read-only, hidden or
  // system file and a folder are never replaced.
  void Close();
  // Closes the stream and removes the temporary file without putting
  // anything in place of the target: for a writer that cannot finish its
  // text. Writes that went straight into the target, where no temporary file
  // could be prepared, stay there. Allocates nothing.
  void Discard();

 protected:
  // Makes m_strTempPath and opens the stream on a copy of strPath there (no
  // copy for a target that does not exist yet). False when any step fails;
  // m_strTempPath may then name a file the attempt left.
  bool OpenThroughTempCopy(const std::wstring& strPath, std::ios_base::openmode mode);
  // A name "kxf-" + letter + five digits in the user's temporary folder that
  // is free at this moment. False, strName unchanged, when the folder is
  // unknown or all 26 letters are taken.
  static bool MakeTempName(std::wstring& strName);

  // The copy step of Close: copies the file strFrom to strTo, a new file that
  // it creates and that must not exist yet. False with the thread's last error
  // set (ERROR_FILE_EXISTS when the name is taken); whatever it wrote of strTo
  // is then left for the caller to remove.
  typedef bool (*CopyToNewFileFn)(const std::wstring& strFrom, const std::wstring& strTo);
  // CopyFileW with bFailIfExists TRUE; tests put a failing copy here.
  static CopyToNewFileFn s_pfnCopyToNewFile;

  // Copies the file strFrom to strTo, replacing a file of that name. False,
  // with the thread's last error set, when the copy fails.
  static bool CopyOver(const std::wstring& strFrom, const std::wstring& strTo);

  // ReadAll's read: appends what buffer gives up to the end of its data to
  // strBytes, first in one read of nFirstRead bytes, then in reads that at
  // least double what it holds.
  static void ReadRest(std::streambuf& buffer, size_t nFirstRead, std::string& strBytes);

  int m_nCodePage;
  std::unique_ptr<CKxCharConverter> m_pConverter;
  std::fstream m_stream;
  // The target of the current opening.
  std::wstring m_strPath;
  // Not empty exactly while the stream is open on a temporary file.
  std::wstring m_strTempPath;
  bool m_bWritten;
  bool m_bSafeSave;

 private:
  // Removes what a failed temporary route left behind.
  void DiscardTempFile();
  // Puts a whole copy of strFrom in place of strTarget, or leaves strTarget
  // as it was.
  static void ReplaceTarget(const std::wstring& strFrom, const std::wstring& strTarget);
};
