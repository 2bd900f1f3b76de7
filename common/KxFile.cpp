#include "KxFile.h"

#include <windows.h>
#include <io.h>
#include <wchar.h>

#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#include "KxCharConverter.h"

namespace fs = std::filesystem;

namespace {

const int kUtf8CodePage = 65001;

bool Exists(const std::wstring& strPath) {
  std::error_code ec;
  return fs::exists(fs::path(strPath), ec) && !ec;
}

// Copies strFrom over strTo, replacing a file of that name. Not through
// std::filesystem::copy_file: MinGW's libstdc++ takes every two files of one
// drive for the same file (its stat has no inode numbers) and refuses to
// overwrite with "File exists".
bool CopyOver(const std::wstring& strFrom, const std::wstring& strTo) {
  return ::CopyFileW(strFrom.c_str(), strTo.c_str(), FALSE) != FALSE;
}

// The copy of a read-only target is read-only too; being ours to remove at
// Close, it must not be.
void MakeWritable(const std::wstring& strPath) {
  const DWORD dwAttributes = ::GetFileAttributesW(strPath.c_str());
  if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
    ::SetFileAttributesW(strPath.c_str(), dwAttributes & ~FILE_ATTRIBUTE_READONLY);
}

void RemoveQuietly(const std::wstring& strPath) {
  std::error_code ec;
  fs::remove(fs::path(strPath), ec);
}

}  // namespace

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
  strText.clear();
  if (!m_pConverter || !m_stream.is_open()) return 0;
  const std::string strBytes((std::istreambuf_iterator<char>(m_stream)),
                             std::istreambuf_iterator<char>());
  strText = m_pConverter->ToWide(strBytes);
  return strText.length();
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
  if (m_bWritten && !m_strTempPath.empty() && bStreamSound) CopyOver(m_strTempPath, m_strPath);
  if (!m_strTempPath.empty()) RemoveQuietly(m_strTempPath);
  m_strPath.clear();
  m_strTempPath.clear();
  m_bWritten = false;
  m_stream.clear();
}
