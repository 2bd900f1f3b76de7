#include "KxFile.h"

#include <windows.h>
#include <io.h>
#include <wchar.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "KxCharConverter.h"

namespace fs = std::filesystem;

namespace {

const int kUtf8CodePage = 65001;

// ReadAll's first read when the file's size is unknown, or too large for a
// text that the converter takes.
const size_t kFallbackRead = 64 * 1024;
const std::uintmax_t kMaxSizedRead = std::uintmax_t(1) << 31;

bool Exists(const std::wstring& strPath) {
  std::error_code ec;
  return fs::exists(fs::path(strPath), ec) && !ec;
}

// The copy of a read-only target is read-only too; being ours to remove at
// Close, it must not be.
void MakeWritable(const std::wstring& strPath) {
  const DWORD dwAttributes = ::GetFileAttributesW(strPath.c_str());
  if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
    ::SetFileAttributesW(strPath.c_str(), dwAttributes & ~FILE_ATTRIBUTE_READONLY);
}

// Close's copy lies beside the target: one try per name.
const unsigned int kBesideAttempts = 16;

// A name for the copy beside the target: "kxs" + six hexadecimal digits +
// ".tmp", thirteen characters, so that the copy's path stays within MAX_PATH
// wherever the path of a target with a name that long does. The digits mix
// the process, the thread, the time and the attempt: savers in other
// processes and threads, and files that a crashed one left, give other names
// in turn, and the copy is created exclusively all the same.
std::wstring BesideName(unsigned int nAttempt) {
  unsigned long long nMix = 14695981039346656037ull;
  for (unsigned long long nPart : {static_cast<unsigned long long>(::GetCurrentProcessId()),
                                   static_cast<unsigned long long>(::GetCurrentThreadId()),
                                   ::GetTickCount64(), static_cast<unsigned long long>(nAttempt)})
    nMix = (nMix ^ nPart) * 1099511628211ull;
  wchar_t szName[16];
  swprintf(szName, 16, L"kxs%06llx.tmp", (nMix ^ (nMix >> 32)) & 0xFFFFFF);
  return szName;
}

// What CopyFileW refuses to overwrite (a read-only or hidden file, and, as
// CreateFileW does with CREATE_ALWAYS, a system one), a rename must not
// replace either; nor a folder. A target whose attributes cannot be read is
// left alone, and a missing one in a missing folder too.
bool MayReplace(const std::wstring& strTarget) {
  const DWORD dwAttributes = ::GetFileAttributesW(strTarget.c_str());
  if (dwAttributes == INVALID_FILE_ATTRIBUTES) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  const DWORD dwProtected = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
  return (dwAttributes & dwProtected) == 0;
}

// DeleteFileW rather than std::filesystem::remove, which builds a path: the
// removal runs when memory has run out, and from the destructor.
void RemoveQuietly(const std::wstring& strPath) { ::DeleteFileW(strPath.c_str()); }

// The copy's data reaches the disk before the rename does: otherwise a power
// failure right after the rename could leave the target's new name on a file
// whose data was never written.
bool FlushToDisk(const std::wstring& strPath) {
  const HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return false;
  const bool bFlushed = ::FlushFileBuffers(hFile) != FALSE;
  ::CloseHandle(hFile);
  return bFlushed;
}

// Close's copy step: the new file must not exist yet, so a name that another
// saver holds is never written into.
bool CopyToNewFile(const std::wstring& strFrom, const std::wstring& strTo) {
  return ::CopyFileW(strFrom.c_str(), strTo.c_str(), TRUE) != FALSE;
}

}  // namespace

CKxFile::CopyToNewFileFn CKxFile::s_pfnCopyToNewFile = CopyToNewFile;

// Not through std::filesystem::copy_file: MinGW's libstdc++ takes every two
// files of one drive for the same file (its stat has no inode numbers) and
// refuses to overwrite with "File exists". Wine copies into a new file
// (CREATE_NEW) two to four times as fast as into one that it may have to
// replace (CREATE_ALWAYS), and the name is normally free: so the copy first
// tries a new file.
bool CKxFile::CopyOver(const std::wstring& strFrom, const std::wstring& strTo) {
  if (CopyToNewFile(strFrom, strTo)) return true;
  const DWORD dwError = ::GetLastError();
  if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS) return false;
  return ::CopyFileW(strFrom.c_str(), strTo.c_str(), FALSE) != FALSE;
}

CKxFile::CKxFile() : m_nCodePage(kUtf8CodePage), m_bWritten(false), m_bSafeSave(true) {}

CKxFile::~CKxFile() { Close(); }

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

bool CKxFile::Open(const wchar_t* pszPath, std::ios_base::openmode mode) {
  if (pszPath == nullptr) return false;
  const std::wstring strPath(pszPath);
  if (strPath.empty() || m_stream.is_open()) return false;

  m_pConverter = std::make_unique<CKxCharConverter>();
  m_pConverter->SetCodePage(m_nCodePage);
  m_strPath.clear();
  m_bWritten = false;
  DiscardTempFile();  // a name an earlier attempt left

  if (m_bSafeSave) {
    if (mode & std::ios_base::trunc) {
      // Nothing of the target is needed: a new temporary file will do.
      if (MakeTempName(m_strTempPath)) {
        m_stream.clear();
        m_stream.open(fs::path(m_strTempPath), mode);
      }
    } else {
      OpenThroughTempCopy(strPath, mode);
    }
    if (!m_stream.is_open()) DiscardTempFile();
  }
  if (!m_stream.is_open()) {
    // Without a temporary file the target itself is used; with trunc this
    // empties it at once.
    m_stream.clear();
    m_stream.open(fs::path(strPath), mode);
    if (!m_stream.is_open()) return false;
  }
  m_strPath = strPath;
  return true;
}

bool CKxFile::OpenForRead(const wchar_t* pszPath) {
  if (pszPath == nullptr || !Exists(pszPath)) return false;
  return Open(pszPath, std::ios_base::in);
}

bool CKxFile::OpenThroughTempCopy(const std::wstring& strPath, std::ios_base::openmode mode) {
  if (!MakeTempName(m_strTempPath)) return false;
  std::error_code ec;
  const bool bExists = fs::exists(fs::path(strPath), ec);
  if (ec) return false;  // neither there nor absent: access denied, say
  if (bExists) {
    if (!CopyOver(strPath, m_strTempPath)) return false;
    MakeWritable(m_strTempPath);
  } else if (mode & std::ios_base::in) {
    // Nothing to read, and reading must not create the file.
    m_strTempPath.clear();
    return false;
  }
  m_stream.clear();
  m_stream.open(fs::path(m_strTempPath), mode);
  return m_stream.is_open();
}

bool CKxFile::MakeTempName(std::wstring& strName) {
  const std::wstring strTemplate = std::wstring(L"kxf-") + L"XXXXXX";
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec);
  if (ec) return false;
  const std::wstring strJoined = (folder / strTemplate).wstring();

  std::vector<wchar_t> buffer(strJoined.begin(), strJoined.end());
  buffer.push_back(L'\0');
  // Fills in the letter and the thread's last five decimal digits; fails when
  // all 26 letters are taken.
  if (_wmktemp_s(buffer.data(), buffer.size()) != 0) return false;
  strName = buffer.data();
  return true;
}

void CKxFile::DiscardTempFile() {
  if (m_strTempPath.empty()) return;
  RemoveQuietly(m_strTempPath);
  m_strTempPath.clear();
}

// ---------------------------------------------------------------------------
// Reading and writing
// ---------------------------------------------------------------------------

size_t CKxFile::ReadAll(std::wstring& strText) {
  // The text's storage is converted into, so that a caller that reads into
  // the same text again does not pay for fresh pages each time; meanwhile the
  // text is empty, also when a read throws.
  std::wstring strStorage;
  strStorage.swap(strText);
  if (!m_pConverter || !m_stream.is_open()) return 0;
  // The size of the file, which text mode can only shorten, sizes the first
  // read; one byte more lets it end short, so that a second read is needed
  // only for a file that grew meanwhile.
  const std::wstring& strOpened = m_strTempPath.empty() ? m_strPath : m_strTempPath;
  std::error_code ec;
  const std::uintmax_t nFileSize = fs::file_size(fs::path(strOpened), ec);
  const size_t nFirstRead =
      ec || nFileSize >= kMaxSizedRead ? kFallbackRead : static_cast<size_t>(nFileSize) + 1;
  std::string strBytes;
  ReadRest(*m_stream.rdbuf(), nFirstRead, strBytes);
  m_pConverter->ToWide(strBytes, strStorage);
  strText.swap(strStorage);
  return strText.length();
}

// The bytes that istreambuf_iterator would give one at a time, through the
// same stream buffer and so in the same text mode, in a few large reads:
// sgetn ends short only where the buffer's data ends (libstdc++ goes on
// after the short reads of text mode's CR LF folding).
void CKxFile::ReadRest(std::streambuf& buffer, size_t nFirstRead, std::string& strBytes) {
  // First a look, as the iterator takes: unlike sgetn, it leaves the pending
  // writes of a stream that is not open for reading in its buffer.
  if (std::streambuf::traits_type::eq_int_type(buffer.sgetc(), std::streambuf::traits_type::eof()))
    return;
  size_t nHave = strBytes.size();
  size_t nRead = std::max<size_t>(nFirstRead, 1);
  for (;;) {
    strBytes.resize(nHave + nRead);
    const std::streamsize nGot =
        buffer.sgetn(&strBytes[nHave], static_cast<std::streamsize>(nRead));
    const size_t nTaken = static_cast<size_t>(std::max<std::streamsize>(nGot, 0));
    nHave += nTaken;
    if (nTaken < nRead) break;
    nRead = std::max(nRead, nHave);  // the total at least doubles
  }
  strBytes.resize(nHave);
}

void CKxFile::WriteString(const wchar_t* pszText) {
  if (pszText == nullptr || *pszText == L'\0' || !m_pConverter) return;
  const std::string strBytes = m_pConverter->ToMultiByte(pszText);
  if (strBytes.empty() || !m_stream.is_open()) return;
  m_bWritten = true;
  m_stream.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
}

// ---------------------------------------------------------------------------
// Closing
// ---------------------------------------------------------------------------

void CKxFile::Close() {
  if (!m_stream.is_open()) return;
  m_stream.close();
  // A write that failed, or a flush at close that did (a full disk), leaves
  // the stream failed: the temporary file then holds a torn text, and the
  // target is better off with its previous content.
  const bool bStreamSound = !m_stream.fail();
  if (m_bWritten && !m_strTempPath.empty() && bStreamSound) ReplaceTarget(m_strTempPath, m_strPath);
  if (!m_strTempPath.empty()) RemoveQuietly(m_strTempPath);
  m_strPath.clear();
  m_strTempPath.clear();
  m_bWritten = false;
  m_stream.clear();
}

void CKxFile::Discard() {
  m_bWritten = false;
  Close();
  DiscardTempFile();  // a name that an Open cut short left
}

// CopyFileW over the target would empty it first, and a copy failing
// part-way would leave it torn. A whole copy is made beside it instead, on the
// same volume, and renamed over it in one step.
void CKxFile::ReplaceTarget(const std::wstring& strFrom, const std::wstring& strTarget) {
  if (!MayReplace(strTarget)) return;
  try {
    const fs::path folder = fs::path(strTarget).parent_path();
    for (unsigned int nAttempt = 0; nAttempt < kBesideAttempts; ++nAttempt) {
      const std::wstring strBeside = (folder / BesideName(nAttempt)).wstring();
      if (s_pfnCopyToNewFile(strFrom, strBeside)) {
        if (!FlushToDisk(strBeside) ||
            !::MoveFileExW(strBeside.c_str(), strTarget.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
          ::DeleteFileW(strBeside.c_str());
        return;
      }
      // A name that exists belongs to someone else: leave it, try another.
      const DWORD dwError = ::GetLastError();
      if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS) {
        ::DeleteFileW(strBeside.c_str());  // what the failed copy wrote
        return;
      }
    }
  } catch (const std::bad_alloc&) {
    // No name, no copy: the target stays as it is.
  }
}
