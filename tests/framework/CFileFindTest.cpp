#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Afx.h"
#include "TempFolder.h"

namespace {

// A fresh folder in the temporary folder with a few files and a folder whose
// name matches the file pattern too.
class FileFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dir.empty());
    for (const wchar_t* name : {L"a.mof", L"b.mof", L"C.MOF", L"keep.krvx", L"other.txt"})
      ASSERT_TRUE(m_folder.WriteFile(name)) << name;
    ASSERT_TRUE(m_folder.MakeFolder(L"folder.mof"));
  }

  kxtest::TempFolder m_folder{L"kxfind"};
  const std::wstring m_dir = m_folder.Path();
};

TEST_F(FileFindTest, LoopReachesTheLastEntryAndTellsFoldersApart) {
  std::vector<std::wstring> files, folders;
  CFileFind finder;
  BOOL more = finder.FindFile((m_dir + L"*.mof").c_str());
  ASSERT_TRUE(more);
  while (more) {
    more = finder.FindNextFile();
    (finder.MatchesMask(FILE_ATTRIBUTE_DIRECTORY) ? folders : files)
        .push_back(finder.GetFilePath().str());
    EXPECT_EQ(finder.IsDirectory(), finder.MatchesMask(FILE_ATTRIBUTE_DIRECTORY));
  }
  std::sort(files.begin(), files.end());
  // The finder matches without regard to case.
  EXPECT_EQ((std::vector<std::wstring>{m_dir + L"C.MOF", m_dir + L"a.mof", m_dir + L"b.mof"}),
            files);
  EXPECT_EQ(std::vector<std::wstring>{m_dir + L"folder.mof"}, folders);
  // Past the end nothing changes.
  EXPECT_FALSE(finder.FindNextFile());
}

TEST_F(FileFindTest, SingleEntryIsCurrentAfterTheFalseAnswer) {
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile((m_dir + L"keep.krvx").c_str()));
  EXPECT_TRUE(finder.GetFileName().IsEmpty());  // nothing current yet
  EXPECT_FALSE(finder.MatchesMask(0xFFFFFFFF));
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_EQ(CString(L"keep.krvx"), finder.GetFileName());
  EXPECT_EQ(CString((m_dir + L"keep.krvx").c_str()), finder.GetFilePath());
  EXPECT_EQ(CString(m_dir.c_str()), finder.GetRoot());
  EXPECT_FALSE(finder.IsDirectory());
  EXPECT_TRUE(finder.MatchesMask(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL));
  finder.Close();
  EXPECT_TRUE(finder.GetFileName().IsEmpty());
  EXPECT_FALSE(finder.FindNextFile());
}

TEST_F(FileFindTest, NothingFound) {
  CFileFind finder;
  EXPECT_FALSE(finder.FindFile((m_dir + L"*.none").c_str()));
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_TRUE(finder.GetFilePath().IsEmpty());
  EXPECT_FALSE(finder.FindFile((m_dir + L"missing\\*.mof").c_str()));
}

TEST_F(FileFindTest, PatternOfMaxPathCharactersIsRefused) {
  // keep.krvx followed by '*' matches keep.krvx whatever the length.
  std::wstring pattern = m_dir + L"keep.krvx";
  ASSERT_LT(pattern.size(), static_cast<size_t>(MAX_PATH - 1));
  pattern.resize(MAX_PATH - 1, L'*');
  CFileFind finder;
  EXPECT_TRUE(finder.FindFile(pattern.c_str()));
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_EQ(CString(L"keep.krvx"), finder.GetFileName());

  pattern += L'*';  // MAX_PATH characters
  EXPECT_FALSE(finder.FindFile(pattern.c_str()));
  EXPECT_TRUE(finder.GetFileName().IsEmpty());  // the search before has ended
  EXPECT_FALSE(finder.FindNextFile());
}

TEST_F(FileFindTest, DotsAndANewSearchReplacingTheOld) {
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile((m_dir + L"folder.mof\\*").c_str()));
  int dots = 0, entries = 0;
  for (BOOL more = TRUE; more;) {
    more = finder.FindNextFile();
    ++entries;
    if (finder.IsDots()) ++dots;
  }
  EXPECT_EQ(2, dots);
  EXPECT_EQ(2, entries);

  ASSERT_TRUE(finder.FindFile((m_dir + L"other.txt").c_str()));
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_EQ(CString(L"other.txt"), finder.GetFileName());
}

// Removes the empty folder and makes it again: both work only when no search
// holds it. Wine refuses the removal (ERROR_SHARING_VIOLATION); Windows
// removes it once the last handle goes, and until then it cannot be made
// again.
bool CanRemoveAndMakeAgain(const std::wstring& folder) {
  return RemoveDirectoryW(folder.c_str()) && CreateDirectoryW(folder.c_str(), nullptr);
}

// A finder lets go of its search at Close, at the next FindFile and in its
// destructor: after many searches the folder is free. Each way has a folder
// of its own, so that a search one of them leaves open fails only its own
// check.
TEST_F(FileFindTest, SearchesLetGoOfTheirFolder) {
  const std::wstring held = m_dir + L"held";
  ASSERT_TRUE(CreateDirectoryW(held.c_str(), nullptr));
  {
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((held + L"\\*").c_str()));  // "." matches in an empty folder
    ASSERT_FALSE(CanRemoveAndMakeAgain(held)) << "an open search does not hold its folder";
  }

  constexpr int kSearches = 100;
  const struct {
    const wchar_t* folder;
    void (*search)(const std::wstring& pattern);
  } cases[] = {
      {L"Close",
       [](const std::wstring& pattern) {
         CFileFind finder;
         for (int i = 0; i < kSearches; ++i) {
           ASSERT_TRUE(finder.FindFile(pattern.c_str()));
           finder.FindNextFile();
           finder.Close();
         }
       }},
      {L"the next FindFile",
       [](const std::wstring& pattern) {
         CFileFind finder;
         for (int i = 0; i < kSearches; ++i) ASSERT_TRUE(finder.FindFile(pattern.c_str()));
         // One that finds nothing, so that the destructor has no search to close.
         EXPECT_FALSE(finder.FindFile((pattern + L".none").c_str()));
       }},
      {L"the destructor",
       [](const std::wstring& pattern) {
         for (int i = 0; i < kSearches; ++i) {
           CFileFind finder;
           ASSERT_TRUE(finder.FindFile(pattern.c_str()));
         }
       }},
  };
  for (const auto& c : cases) {
    const std::wstring folder = m_dir + c.folder;
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    c.search(folder + L"\\*");
    EXPECT_TRUE(CanRemoveAndMakeAgain(folder)) << std::wstring(c.folder);
  }
}

// ---------------------------------------------------------------------------
// CFile::Remove

TEST_F(FileFindTest, RemoveDeletesTheFile) {
  const std::wstring path = m_dir + L"keep.krvx";
  EXPECT_NO_THROW(CFile::Remove(path.c_str()));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str()));
}

struct RemoveFailure {
  const char* name;
  const wchar_t* file;
  int cause;
  LONG osError;
};

TEST_F(FileFindTest, RemoveRaisesTheCause) {
  const std::wstring readOnly = m_dir + L"a.mof";
  ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  // Held open without FILE_SHARE_DELETE.
  CHandle locked(CreateFileW((m_dir + L"b.mof").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(locked.IsValid());

  const RemoveFailure cases[] = {
      {"missing file", L"missing.krvx", CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
      {"missing folder", L"missing\\keep.krvx", CFileException::badPath, ERROR_PATH_NOT_FOUND},
      {"read-only file", L"a.mof", CFileException::accessDenied, ERROR_ACCESS_DENIED},
      {"a folder", L"folder.mof", CFileException::accessDenied, ERROR_ACCESS_DENIED},
      {"file in use", L"b.mof", CFileException::sharingViolation, ERROR_SHARING_VIOLATION},
  };
  for (const RemoveFailure& c : cases) {
    const std::wstring path = m_dir + c.file;
    bool thrown = false;
    try {
      CFile::Remove(path.c_str());
    } catch (const CException& e) {  // as the window-procedure guard catches it
      thrown = true;
      ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CFileException))) << c.name;
      const CFileException& fe = static_cast<const CFileException&>(e);
      EXPECT_EQ(c.cause, fe.m_cause) << c.name;
      EXPECT_EQ(c.osError, fe.m_lOsError) << c.name;
      EXPECT_EQ(CString(path.c_str()), fe.m_strFileName) << c.name;
      wchar_t text[512];
      EXPECT_TRUE(e.GetErrorMessage(text, ARRAYSIZE(text))) << c.name;
      EXPECT_NE(nullptr, wcsstr(text, path.c_str())) << c.name;
    }
    EXPECT_TRUE(thrown) << c.name;
  }
  locked.Close();
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(readOnly.c_str()));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((m_dir + L"b.mof").c_str()));
}

}  // namespace
