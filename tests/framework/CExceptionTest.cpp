#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Afx.h"

namespace {

TEST(CFileException, OsErrorToCause) {
  struct Case {
    LONG error;
    int cause;
  } const cases[] = {
      {NO_ERROR, CFileException::none},
      {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
      {ERROR_PATH_NOT_FOUND, CFileException::badPath},
      {ERROR_INVALID_NAME, CFileException::badPath},
      {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
      {ERROR_ACCESS_DENIED, CFileException::accessDenied},
      {ERROR_INVALID_HANDLE, CFileException::invalidFile},
      {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
      {ERROR_CANNOT_MAKE, CFileException::directoryFull},
      {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
      {ERROR_CRC, CFileException::hardIO},
      {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
      {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
      {ERROR_DISK_FULL, CFileException::diskFull},
      {ERROR_HANDLE_EOF, CFileException::endOfFile},
      {ERROR_NOT_ENOUGH_MEMORY, CFileException::genericException},
      {-1, CFileException::genericException},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.error)) << c.error;
}

TEST(CFileException, EveryCauseHasItsOwnTextNamingTheFile) {
  std::set<std::wstring> texts;
  for (int cause = CFileException::none; cause <= CFileException::endOfFile; ++cause) {
    CFileException e(cause, 5, L"C:\\data\\keep.krvx");
    wchar_t text[256] = L"untouched";
    UINT help = 99;
    EXPECT_TRUE(e.GetErrorMessage(text, ARRAYSIZE(text), &help)) << cause;
    EXPECT_EQ(0u, help);
    EXPECT_NE(nullptr, wcsstr(text, L"C:\\data\\keep.krvx")) << cause;
    texts.insert(text);
  }
  EXPECT_EQ(static_cast<size_t>(CFileException::endOfFile + 1), texts.size());

  // An unknown cause reads as the generic one; a nameless file still reads.
  wchar_t unknown[256], generic[256], nameless[256];
  CFileException(99, 0, L"f").GetErrorMessage(unknown, ARRAYSIZE(unknown));
  CFileException(CFileException::genericException, 0, L"f").GetErrorMessage(generic, 256);
  EXPECT_STREQ(generic, unknown);
  EXPECT_TRUE(CFileException(CFileException::fileNotFound).GetErrorMessage(nameless, 256));
  EXPECT_GT(wcslen(nameless), 0u);
}

TEST(CFileException, MessageIsCutToTheBuffer) {
  CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, L"C:\\data\\keep.krvx");
  wchar_t full[256];
  ASSERT_TRUE(e.GetErrorMessage(full, ARRAYSIZE(full)));
  wchar_t small[8];
  wmemset(small, L'#', ARRAYSIZE(small));
  EXPECT_TRUE(e.GetErrorMessage(small, ARRAYSIZE(small)));
  EXPECT_EQ(std::wstring(full, 7), std::wstring(small));
  wchar_t none[1] = {L'#'};
  EXPECT_FALSE(e.GetErrorMessage(none, 0));
  EXPECT_EQ(L'#', none[0]);
  EXPECT_FALSE(e.GetErrorMessage(nullptr, 10));
}

TEST(CException, BaseHasNoText) {
  CException e;
  wchar_t text[16] = L"untouched";
  EXPECT_FALSE(e.GetErrorMessage(text, ARRAYSIZE(text)));
  EXPECT_STREQ(L"", text);
  EXPECT_TRUE(CFileException().IsKindOf(RUNTIME_CLASS(CException)));
  EXPECT_FALSE(e.IsKindOf(RUNTIME_CLASS(CFileException)));
}

TEST(CException, ThrownByValueCaughtByBaseReference) {
  try {
    throw CFileException(CFileException::diskFull, ERROR_DISK_FULL, L"x.dat");
  } catch (const CException& e) {
    ASSERT_EQ(RUNTIME_CLASS(CFileException), e.GetRuntimeClass());
    EXPECT_EQ(CFileException::diskFull, static_cast<const CFileException&>(e).m_cause);
    return;
  }
  FAIL() << "not caught";
}

}  // namespace
