#include "KxFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "KxCharConverter.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Reaches the steps and the state that the public interface keeps inside.
class CProbeFile : public CKxFile {
 public:
  using CKxFile::MakeTempName;
  const std::wstring& TempPath() const { return m_strTempPath; }
  // What a full disk does to the stream: the buffer cannot be flushed.
  void BreakStream() { m_stream.setstate(std::ios_base::badbit); }
  using CKxFile::CopyToNewFileFn;
  static CopyToNewFileFn& CopyStep() { return s_pfnCopyToNewFile; }
  using CKxFile::CopyOver;
  using CKxFile::ReadRest;
};

// The last five decimal digits of an identifier, as _wmktemp_s writes them.
std::wstring FiveDigits(unsigned long nId) {
  wchar_t szDigits[8];
  swprintf(szDigits, 8, L"%05lu", nId % 100000);
  return szDigits;
}

// The digits that the run-time puts into this thread's temporary names: those
// of the thread on Windows, of the process under Wine.
std::wstring ThreadDigits() {
  static const std::wstring strDigits = [] {
    std::wstring strName;
    return CProbeFile::MakeTempName(strName) ? strName.substr(strName.size() - 5) : L"?????";
  }();
  return strDigits;
}

fs::path SystemTempFolder() { return fs::temp_directory_path(); }

// The temporary files of this thread: "kxf-" + letter + this thread's digits.
// The 26 candidate names are probed one by one: listing the temporary folder
// races with other test programs that create and remove files there.
std::vector<std::wstring> TempFilesOfThisThread() {
  std::vector<std::wstring> names;
  const std::wstring strDigits = ThreadDigits();
  for (wchar_t chLetter = L'a'; chLetter <= L'z'; ++chLetter) {
    const std::wstring strName = std::wstring(L"kxf-") + chLetter + strDigits;
    std::error_code ec;
    if (fs::exists(SystemTempFolder() / strName, ec)) names.push_back(strName);
  }
  return names;
}

using kxtest::ReadBytes;
using kxtest::WriteBytes;

// What text mode gives of path one byte at a time.
std::string ReadTextModeBytes(const fs::path& path) {
  std::ifstream in(path, std::ios_base::in);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Text for the reads: CR LF line ends, a lone CR and CR CR LF now and then,
// a character outside ASCII on some lines, and CR LF pairs that straddle the
// sizes at which buffers tend to end.
std::string TextModeSample(size_t nBytes) {
  std::string s;
  for (int nLine = 0; s.size() < nBytes; ++nLine) {
    s += "    <Key" + std::to_string(nLine) + ">value";
    if (nLine % 7 == 0) s += "\xC3\xA9";
    if (nLine % 11 == 0) s += "\r";
    if (nLine % 13 == 0) s += "\r\r";
    s += "</Key>\r\n";
  }
  for (size_t nEdge : {511, 512, 4095, 4096, 8191, 8192, 65535, 65536})
    if (nEdge + 1 < s.size()) s.replace(nEdge, 2, "\r\n");
  return s;
}

// What the fakes of Close's copy step saw, and the real step they hand on to.
struct CopyStepLog {
  CProbeFile::CopyToNewFileFn pfnReal = nullptr;
  std::vector<std::wstring> names;  // every new file asked for, in order
};
CopyStepLog g_copyStep;

// Puts a fake in place of Close's copy step for one scope.
class CFakeCopyStep {
 public:
  explicit CFakeCopyStep(CProbeFile::CopyToNewFileFn pfnFake) {
    g_copyStep.pfnReal = CProbeFile::CopyStep();
    g_copyStep.names.clear();
    CProbeFile::CopyStep() = pfnFake;
  }
  ~CFakeCopyStep() { CProbeFile::CopyStep() = g_copyStep.pfnReal; }
  CFakeCopyStep(const CFakeCopyStep&) = delete;
  CFakeCopyStep& operator=(const CFakeCopyStep&) = delete;
};

bool RecordingCopy(const std::wstring& strFrom, const std::wstring& strTo) {
  g_copyStep.names.push_back(strTo);
  return g_copyStep.pfnReal(strFrom, strTo);
}

// A disk that fills up half-way through the copy.
bool TornCopy(const std::wstring& strFrom, const std::wstring& strTo) {
  g_copyStep.names.push_back(strTo);
  const std::string strBytes = ReadBytes(strFrom);
  WriteBytes(strTo, strBytes.substr(0, strBytes.size() / 2));
  ::SetLastError(ERROR_DISK_FULL);
  return false;
}

// Another saver takes the first name just before this one.
bool NameTakenOnceCopy(const std::wstring& strFrom, const std::wstring& strTo) {
  g_copyStep.names.push_back(strTo);
  if (g_copyStep.names.size() > 1) return g_copyStep.pfnReal(strFrom, strTo);
  WriteBytes(strTo, "another saver's");
  ::SetLastError(ERROR_FILE_EXISTS);
  return false;
}

bool EveryNameTakenCopy(const std::wstring& strFrom, const std::wstring& strTo) {
  (void)strFrom;
  g_copyStep.names.push_back(strTo);
  ::SetLastError(ERROR_FILE_EXISTS);
  return false;
}

const std::ios_base::openmode kSave = std::ios_base::out | std::ios_base::trunc;

class KxFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TempFilesOfThisThread().empty()) << "temporary files left from before";
    ASSERT_FALSE(m_scratch.Path().empty());
  }
  void TearDown() override {
    EXPECT_TRUE(TempFilesOfThisThread().empty()) << "a temporary file was left";
  }

  const wchar_t* Target() const { return m_target.c_str(); }
  // The names in the target's folder, sorted.
  std::vector<std::wstring> FolderEntries() const {
    std::vector<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder))
      names.push_back(entry.path().filename().wstring());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A fresh opening of the target reads strExpected.
  void ExpectReadAllGives(const std::wstring& strExpected) const {
    CKxFile file;
    ASSERT_TRUE(file.OpenForRead(Target()));
    std::wstring strText = L"stale";
    EXPECT_EQ(strExpected.length(), file.ReadAll(strText));
    EXPECT_TRUE(strExpected == strText);
  }
  // Saves strText through a fresh object, closed by its destructor.
  void Save(const wchar_t* pszText) const {
    CKxFile file;
    ASSERT_TRUE(file.Open(Target(), kSave));
    file.WriteString(pszText);
  }

  kxtest::TempFolder m_scratch{L"kxfiletest"};
  const fs::path m_folder = fs::path(m_scratch.Path()).parent_path();  // no final backslash
  const fs::path m_target = m_folder / L"target.xml";
};

}  // namespace

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

const std::vector<std::wstring> kOnlyTheTarget = {L"target.xml"};

TEST_F(KxFileTest, SaveWithoutWriteLeavesTargetAlone) {
  WriteBytes(m_target, "old");
  for (const wchar_t* pszText : {static_cast<const wchar_t*>(nullptr), L""}) {
    CKxFile file;
    ASSERT_TRUE(file.Open(Target(), kSave));
    file.WriteString(pszText);  // nothing to write does not count as a write
    file.Close();
    EXPECT_EQ("old", ReadBytes(m_target));
  }
}

TEST_F(KxFileTest, SaveCreatesMissingTarget) {
  CKxFile file;
  ASSERT_TRUE(file.Open(Target(), kSave));
  file.WriteString(L"x");
  file.Close();
  EXPECT_EQ("x", ReadBytes(m_target));
}

TEST_F(KxFileTest, TargetChangesOnlyAtClose) {
  WriteBytes(m_target, "old");
  CProbeFile file;
  ASSERT_TRUE(file.Open(Target(), kSave));
  const std::wstring strTemp = file.TempPath();
  ASSERT_FALSE(strTemp.empty());
  file.WriteString(L"<config>\n");
  file.WriteString(L"</config>\n");
  EXPECT_EQ("old", ReadBytes(m_target));
  file.Close();
  EXPECT_EQ("<config>\r\n</config>\r\n", ReadBytes(m_target));
  EXPECT_FALSE(fs::exists(strTemp));
}

TEST_F(KxFileTest, WrittenBytesAreUtf8InTextMode) {
  CKxFile file;
  ASSERT_TRUE(file.Open(Target(), kSave));
  file.WriteString(L"a\nb");
  file.WriteString(L"\u00e9\u20ac\U0001F600");
  file.Close();
  EXPECT_EQ("a\r\nb\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", ReadBytes(m_target));
}

TEST_F(KxFileTest, SaveIntoMissingFolderFailsQuietlyAtClose) {
  const fs::path target = m_folder / L"missing" / L"target.xml";
  CKxFile file;
  EXPECT_TRUE(file.Open(target.c_str(), kSave));
  file.WriteString(L"x");
  file.Close();
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(target.parent_path()));
}

TEST_F(KxFileTest, DestructorCommitsPendingWrites) {
  WriteBytes(m_target, "old");
  {
    CKxFile file;
    ASSERT_TRUE(file.Open(Target(), kSave));
    file.WriteString(L"new");
  }
  EXPECT_EQ("new", ReadBytes(m_target));
}

TEST_F(KxFileTest, AppendWorksOnACopyOfTheTarget) {
  WriteBytes(m_target, "old");
  CProbeFile file;
  ASSERT_TRUE(file.Open(Target(), std::ios_base::out | std::ios_base::app));
  ASSERT_FALSE(file.TempPath().empty());
  EXPECT_EQ("old", ReadBytes(file.TempPath()));
  file.WriteString(L"+new");
  EXPECT_EQ("old", ReadBytes(m_target));
  file.Close();
  EXPECT_EQ("old+new", ReadBytes(m_target));
}

TEST_F(KxFileTest, FailedWriteKeepsPreviousContent) {
  WriteBytes(m_target, "old");
  CProbeFile file;
  ASSERT_TRUE(file.Open(Target(), kSave));
  const std::wstring strTemp = file.TempPath();
  file.WriteString(L"torn");
  file.BreakStream();
  file.WriteString(L" text");
  file.Close();
  EXPECT_EQ("old", ReadBytes(m_target));
  EXPECT_FALSE(fs::exists(strTemp));
}

TEST_F(KxFileTest, DiscardKeepsTheTargetAndRemovesTheTemporaryFile) {
  WriteBytes(m_target, "old");
  {
    CKxFile file;
    ASSERT_TRUE(file.Open(Target(), kSave));
    file.WriteString(L"half a text");
    file.Discard();
    EXPECT_TRUE(TempFilesOfThisThread().empty());
    file.Discard();  // closed: nothing to do
    file.WriteString(L" more");
  }  // nor does the destructor put anything in place of the target
  EXPECT_EQ("old", ReadBytes(m_target));
  EXPECT_EQ(kOnlyTheTarget, FolderEntries());
}

// ---------------------------------------------------------------------------
// Replacing the target
// ---------------------------------------------------------------------------

TEST_F(KxFileTest, SaveLeavesOnlyTheTargetInItsFolder) {
  CFakeCopyStep step(RecordingCopy);
  for (bool bExisting : {true, false}) {
    SCOPED_TRACE(bExisting ? "existing target" : "new target");
    if (bExisting)
      WriteBytes(m_target, "old");
    else
      fs::remove(m_target);
    g_copyStep.names.clear();
    Save(L"new\n");
    EXPECT_EQ("new\r\n", ReadBytes(m_target));
    EXPECT_EQ(kOnlyTheTarget, FolderEntries());
    // The whole copy is made on the target's volume, so a rename puts it in place.
    ASSERT_EQ(1u, g_copyStep.names.size());
    EXPECT_EQ(m_folder, fs::path(g_copyStep.names[0]).parent_path());
  }
}

TEST_F(KxFileTest, CopyFailingPartWayKeepsTheTarget) {
  const std::string strPrevious =
      "<config>\r\n  <Common>\r\n    <SaveEachVigil>0</SaveEachVigil>\r\n  </Common>\r\n"
      "</config>\r\n";
  CFakeCopyStep step(TornCopy);
  for (bool bExisting : {true, false}) {
    SCOPED_TRACE(bExisting ? "existing target" : "new target");
    if (bExisting)
      WriteBytes(m_target, strPrevious);
    else
      fs::remove(m_target);
    CProbeFile file;
    ASSERT_TRUE(file.Open(Target(), kSave));
    const std::wstring strTemp = file.TempPath();
    for (int i = 0; i < 1000; ++i) file.WriteString(L"    <Key>a longer text than before</Key>\n");
    file.Close();
    if (bExisting) {
      const std::string strAfter = ReadBytes(m_target);
      EXPECT_TRUE(strPrevious == strAfter) << strAfter.size() << " bytes";
      EXPECT_EQ(kOnlyTheTarget, FolderEntries()) << "the torn copy is removed";
    } else {
      EXPECT_TRUE(FolderEntries().empty()) << "no target, and the torn copy is removed";
    }
    EXPECT_FALSE(fs::exists(strTemp));
  }
}

// CopyFileW refuses to overwrite these (Windows; Wine run as root does not),
// and a rename must not replace them either.
TEST_F(KxFileTest, ProtectedTargetsAreNotReplaced) {
  const DWORD attributes[] = {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                              FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY};
  for (DWORD dwAttributes : attributes) {
    SCOPED_TRACE(dwAttributes);
    WriteBytes(m_target, "old");
    ASSERT_TRUE(SetFileAttributesW(Target(), dwAttributes));
    Save(L"new");
    EXPECT_EQ(dwAttributes, GetFileAttributesW(Target()) & ~FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ("old", ReadBytes(m_target));
    EXPECT_EQ(kOnlyTheTarget, FolderEntries());
    ASSERT_TRUE(SetFileAttributesW(Target(), FILE_ATTRIBUTE_NORMAL));
  }

  fs::remove(m_target);
  ASSERT_TRUE(fs::create_directory(m_target));
  Save(L"new");
  EXPECT_TRUE(fs::is_directory(m_target));
  EXPECT_TRUE(fs::is_empty(m_target));
  EXPECT_EQ(kOnlyTheTarget, FolderEntries());
}

TEST_F(KxFileTest, TargetHeldOpenKeepsItsContent) {
  WriteBytes(m_target, "old");
  // Another program reads it and lets nobody write, rename or delete it.
  HANDLE hHeld = ::CreateFileW(Target(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
  CFakeCopyStep step(RecordingCopy);
  Save(L"new");
  ::CloseHandle(hHeld);
  EXPECT_EQ("old", ReadBytes(m_target));
  EXPECT_EQ(1u, g_copyStep.names.size()) << "the rename failed, not the copy";
  EXPECT_EQ(kOnlyTheTarget, FolderEntries()) << "the whole copy is removed";
}

TEST_F(KxFileTest, NameTakenBesideTheTargetIsLeftAndAnotherTried) {
  WriteBytes(m_target, "old");
  std::wstring strTaken;
  {
    CFakeCopyStep step(NameTakenOnceCopy);
    Save(L"new");
    EXPECT_EQ("new", ReadBytes(m_target));
    ASSERT_EQ(2u, g_copyStep.names.size());
    strTaken = g_copyStep.names[0];
    EXPECT_NE(strTaken, g_copyStep.names[1]);
    EXPECT_EQ("another saver's", ReadBytes(strTaken));
    EXPECT_EQ(2u, FolderEntries().size());
  }
  fs::remove(strTaken);
  {
    // Every name taken: the attempts end, and the target stays.
    CFakeCopyStep step(EveryNameTakenCopy);
    Save(L"newer");
    EXPECT_EQ("new", ReadBytes(m_target));
    EXPECT_GT(g_copyStep.names.size(), 1u);
    EXPECT_EQ(kOnlyTheTarget, FolderEntries());
  }
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

TEST_F(KxFileTest, ReadAllTable) {
  struct Case {
    std::string strBytes;
    std::wstring strText;
  };
  const Case cases[] = {
      {"<a>\r\n<b/>\r\n", L"<a>\n<b/>\n"},  // CR LF arrives as LF
      {"\xEF\xBB\xBF<a/>", L"\ufeff<a/>"},  // the byte-order mark stays
      {"ab\x1A"
       "cd",
       L"ab"},                            // 0x1A ends the data
      {std::string("ab\0cd", 5), L"ab"},  // the converter stops at NUL
      {"caf\xC3\xA9", L"caf\u00e9"},
      {"", L""},
      {"\r\n", L"\n"},
      {"a\rb\r", L"a\rb\r"},        // a lone CR stays, also at the end
      {"a\r\r\nb\n", L"a\r\nb\n"},  // CR CR LF is CR LF; a lone LF stays
      {"a\r\x1A\nb", L"a\r"},
      {"\x1A"
       "ab",
       L""},
      {"a\xC3\r\nb", L"a\ufffd\nb"},  // a sequence cut short by the line end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.strBytes));
    WriteBytes(m_target, c.strBytes);
    CKxFile file;
    ASSERT_TRUE(file.OpenForRead(Target()));
    std::wstring strText = L"stale";
    EXPECT_EQ(c.strText.length(), file.ReadAll(strText));
    EXPECT_EQ(c.strText, strText);
    file.Close();
    EXPECT_EQ(c.strBytes, ReadBytes(m_target));
  }
}

// The copy into the temporary name replaces a file that took the name
// meanwhile, and creates one where the name is free.
TEST_F(KxFileTest, CopyOverReplacesOrCreates) {
  const fs::path copy = m_folder / L"copy.xml";
  WriteBytes(m_target, "new content");
  EXPECT_TRUE(CProbeFile::CopyOver(Target(), copy.wstring()));
  EXPECT_EQ("new content", ReadBytes(copy));
  WriteBytes(copy, "an older and longer content");
  EXPECT_TRUE(CProbeFile::CopyOver(Target(), copy.wstring()));
  EXPECT_EQ("new content", ReadBytes(copy));
  const fs::path missing = m_folder / L"missing.xml";
  EXPECT_FALSE(CProbeFile::CopyOver(missing.wstring(), copy.wstring()));
  EXPECT_EQ("new content", ReadBytes(copy));
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(KxFileTest, ReadingWorksOnATemporaryCopy) {
  WriteBytes(m_target, "abc");
  CProbeFile file;
  ASSERT_TRUE(file.OpenForRead(Target()));
  ASSERT_FALSE(file.TempPath().empty());
  EXPECT_EQ("abc", ReadBytes(file.TempPath()));
  std::wstring strText;
  EXPECT_EQ(3u, file.ReadAll(strText));
  EXPECT_EQ(0u, file.ReadAll(strText)) << "the stream is at its end";
  EXPECT_EQ(L"", strText);
  const std::wstring strTemp = file.TempPath();
  file.Close();
  EXPECT_FALSE(fs::exists(strTemp));
  EXPECT_EQ("abc", ReadBytes(m_target));
}

TEST_F(KxFileTest, LargeFileRoundTrip) {
  std::wstring strLine = L"  <item key=\"k\" value=\"\u00e9\u20ac\"/>\n";
  std::wstring strAll;
  {
    CKxFile file;
    ASSERT_TRUE(file.Open(Target(), kSave));
    for (int i = 0; i < 5000; ++i) {
      file.WriteString(strLine.c_str());
      strAll += strLine;
    }
  }
  CKxFile file;
  ASSERT_TRUE(file.OpenForRead(Target()));
  std::wstring strText;
  EXPECT_EQ(strAll.length(), file.ReadAll(strText));
  EXPECT_TRUE(strAll == strText);
}

// Files larger than the stream's buffer and than the first read when the
// file's size is unknown, read as text mode gives them a byte at a time.
TEST_F(KxFileTest, LargeTextModeFilesReadAsByteByByte) {
  CKxCharConverter converter;
  converter.SetCodePage(65001);
  for (size_t nBytes : {70000, 300000}) {
    for (const char* pszEnd : {"", "\r", "\x1A</tail>\r\n"}) {
      SCOPED_TRACE(::testing::Message()
                   << nBytes << " bytes, then " << ::testing::PrintToString(pszEnd));
      WriteBytes(m_target, TextModeSample(nBytes) + pszEnd);
      const std::wstring strExpected = converter.ToWide(ReadTextModeBytes(m_target));
      ASSERT_GT(strExpected.size(), nBytes / 2);
      ExpectReadAllGives(strExpected);
    }
  }
}

// However the reads fall, they give what the buffer gives a byte at a time:
// from a string, and through a file in text mode, where CR LF pairs that a
// read's end cuts in two must still fold.
TEST_F(KxFileTest, ReadRestWhateverTheFirstRead) {
  const std::string strSample = TextModeSample(70000);
  WriteBytes(m_target, strSample);
  const std::string strTextMode = ReadTextModeBytes(m_target);
  ASSERT_LT(strTextMode.size(), strSample.size());
  for (size_t nFirstRead :
       {0, 1, 2, 511, 512, 513, 4096, 8191, 35000, 69999, 70000, 70001, 500000}) {
    SCOPED_TRACE(nFirstRead);
    for (const std::string& strData : {std::string(), std::string("x"), strSample}) {
      std::stringbuf buffer(strData, std::ios_base::in);
      std::string strBytes = "kept";  // appended to
      CProbeFile::ReadRest(buffer, nFirstRead, strBytes);
      EXPECT_EQ(4 + strData.size(), strBytes.size());
      EXPECT_TRUE("kept" + strData == strBytes);
    }
    std::filebuf file;
    ASSERT_TRUE(file.open(m_target, std::ios_base::in));
    std::string strBytes;
    CProbeFile::ReadRest(file, nFirstRead, strBytes);
    EXPECT_EQ(strTextMode.size(), strBytes.size());
    EXPECT_TRUE(strTextMode == strBytes);
  }
}

// The text's earlier content goes, whether longer or shorter than the file's.
TEST_F(KxFileTest, ReadAllReplacesWhatTheTextHeld) {
  const std::string strLong = TextModeSample(100000);
  std::wstring strText(200000, L'z');
  for (const std::string& strBytes : {std::string("<a/>\r\n"), strLong, std::string()}) {
    SCOPED_TRACE(strBytes.size());
    WriteBytes(m_target, strBytes);
    CKxCharConverter converter;
    converter.SetCodePage(65001);
    const std::wstring strExpected = converter.ToWide(ReadTextModeBytes(m_target));
    CKxFile file;
    ASSERT_TRUE(file.OpenForRead(Target()));
    EXPECT_EQ(strExpected.length(), file.ReadAll(strText));
    EXPECT_TRUE(strExpected == strText);
  }
}

// A stream open for writing only gives nothing to read, and its pending
// writes stay where they were until Close.
TEST_F(KxFileTest, ReadAllOnAnOpeningForWritingReadsNothing) {
  CProbeFile file;
  ASSERT_TRUE(file.Open(Target(), kSave));
  file.WriteString(L"abc");
  std::wstring strText = L"stale";
  EXPECT_EQ(0u, file.ReadAll(strText));
  EXPECT_EQ(L"", strText);
  EXPECT_EQ("", ReadBytes(file.TempPath())) << "still in the stream's buffer";
  file.Close();
  EXPECT_EQ("abc", ReadBytes(m_target));
}

TEST_F(KxFileTest, OpenForReadNeedsAnExistingFile) {
  CKxFile file;
  EXPECT_FALSE(file.OpenForRead(nullptr));
  EXPECT_FALSE(file.OpenForRead(Target()));
  std::wstring strText = L"stale";
  EXPECT_EQ(0u, file.ReadAll(strText));
  EXPECT_EQ(L"", strText);
  EXPECT_FALSE(file.OpenForRead(m_folder.c_str()));
  EXPECT_FALSE(file.Open(Target(), std::ios_base::in));
  EXPECT_FALSE(fs::exists(m_target));
}

TEST_F(KxFileTest, ReadOnlyFileIsReadWithoutLeftovers) {
  WriteBytes(m_target, "abc");
  fs::permissions(m_target, fs::perms::owner_write, fs::perm_options::remove);
  {
    CKxFile file;
    ASSERT_TRUE(file.OpenForRead(Target()));
    std::wstring strText;
    EXPECT_EQ(3u, file.ReadAll(strText));
  }
  // TearDown checks that the temporary copy went.
  fs::permissions(m_target, fs::perms::owner_write, fs::perm_options::add);
}

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

TEST_F(KxFileTest, RejectedOpensChangeNothing) {
  CKxFile file;
  EXPECT_FALSE(file.Open(nullptr, kSave));
  EXPECT_FALSE(file.Open(L"", kSave));
  file.WriteString(L"x");  // never opened: no converter, no stream
  std::wstring strText;
  EXPECT_EQ(0u, file.ReadAll(strText));
  file.Close();
}

TEST_F(KxFileTest, OpenOnAnOpenObjectKeepsTheFirstOpening) {
  const fs::path other = m_folder / L"other.xml";
  CKxFile file;
  ASSERT_TRUE(file.Open(Target(), kSave));
  file.WriteString(L"first");
  EXPECT_FALSE(file.Open(other.c_str(), kSave));
  file.WriteString(L"+more");
  file.Close();
  EXPECT_EQ("first+more", ReadBytes(m_target));
  EXPECT_FALSE(fs::exists(other));
}

TEST_F(KxFileTest, FailedOpenRemovesItsTemporaryCopy) {
  WriteBytes(m_target, "old");
  CProbeFile file;
  // A mode the stream rejects: the copy is made, then no stream opens on it.
  EXPECT_FALSE(file.Open(Target(), std::ios_base::ate));
  EXPECT_TRUE(file.TempPath().empty());
  EXPECT_EQ("old", ReadBytes(m_target));
  // TearDown checks that no temporary file remains.
}

TEST_F(KxFileTest, TempNameIsInTheTempFolder) {
  std::wstring strName;
  ASSERT_TRUE(CProbeFile::MakeTempName(strName));
  const fs::path name(strName);
  EXPECT_EQ(fs::path(SystemTempFolder() / L"x").parent_path(), name.parent_path());
  const std::wstring strFile = name.filename().wstring();
  ASSERT_EQ(10u, strFile.size());
  EXPECT_EQ(L"kxf-", strFile.substr(0, 4));
  EXPECT_TRUE(std::iswlower(strFile[4])) << strFile;
  const std::wstring strDigits = strFile.substr(5);
  EXPECT_TRUE(strDigits == FiveDigits(GetCurrentThreadId()) ||
              strDigits == FiveDigits(GetCurrentProcessId()))
      << strFile;
  EXPECT_FALSE(fs::exists(name)) << "making a name creates no file";
}

TEST_F(KxFileTest, AllTempNamesTakenFallsBackToTheTarget) {
  std::vector<fs::path> taken;
  for (wchar_t ch = L'a'; ch <= L'z'; ++ch) {
    taken.push_back(SystemTempFolder() / (std::wstring(L"kxf-") + ch + ThreadDigits()));
    WriteBytes(taken.back(), "taken");
  }
  std::wstring strName = L"unchanged";
  EXPECT_FALSE(CProbeFile::MakeTempName(strName));
  EXPECT_EQ(L"unchanged", strName);

  WriteBytes(m_target, "old");
  {
    CProbeFile file;
    ASSERT_TRUE(file.Open(Target(), kSave));
    EXPECT_TRUE(file.TempPath().empty());
    EXPECT_EQ("", ReadBytes(m_target)) << "trunc on the target empties it at once";
    file.WriteString(L"new");
    file.Close();
  }
  EXPECT_EQ("new", ReadBytes(m_target));
  for (const fs::path& path : taken) {
    EXPECT_EQ("taken", ReadBytes(path));
    fs::remove(path);
  }
}

TEST_F(KxFileTest, FirstFreeLetterIsTaken) {
  const fs::path taken = SystemTempFolder() / (L"kxf-a" + ThreadDigits());
  WriteBytes(taken, "taken");
  std::wstring strName;
  EXPECT_TRUE(CProbeFile::MakeTempName(strName));
  EXPECT_EQ(L"kxf-b" + ThreadDigits(), fs::path(strName).filename().wstring());
  fs::remove(taken);
}
