#include "KxFilePath.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class TestFilePath : public CKxFilePath {
 public:
  const std::wstring& Stored() const { return m_strPath; }
};

struct SetPathCase {
  const wchar_t* pszInput;
  bool bResult;
  const wchar_t* pszStored;
};

TEST(KxFilePathTest, SetPathStripsOnePairOfSurroundingQuotes) {
  const SetPathCase cases[] = {
      {L"\"C:\\a b\"", true, L"C:\\a b"},
      {L"C:\\a b", true, L"C:\\a b"},
      {L"\"\"", false, L""},
      {L"\"", false, L""},
      {L"", false, L""},
      {nullptr, false, L""},
      {L"\"C:\\a", true, L"\"C:\\a"},
      {L"C:\\a\"", true, L"C:\\a\""},
      {L"\"\"x\"\"", true, L"\"x\""},
      {L"\"\"\"", true, L"\""},
      {L" \"C:\\a\" ", true, L" \"C:\\a\" "},
  };
  for (const SetPathCase& c : cases) {
    TestFilePath path;
    path.SetPath(L"previous");
    EXPECT_EQ(c.bResult, path.SetPath(c.pszInput)) << (c.pszInput ? c.pszInput : L"(null)");
    EXPECT_EQ(c.pszStored, path.Stored()) << (c.pszInput ? c.pszInput : L"(null)");
  }
}

TEST(KxFilePathTest, RootNameFollowsWindowsPathGrammar) {
  const struct {
    const wchar_t* pszPath;
    const wchar_t* pszRoot;
  } cases[] = {
      {L"C:\\x", L"C:"},
      {L"c:x", L"c:"},
      {L"z:", L"z:"},
      {L"1:\\x", L""},
      {L"@:\\x", L""},
      {L"[:\\x", L""},
      {L"C", L""},
      {L"\\\\server\\share\\f.ini", L"\\\\server"},
      {L"//server/share", L"//server"},
      {L"\\/server", L"\\/server"},
      {L"\\\\server", L"\\\\server"},
      {L"\\\\?\\C:\\x", L"\\\\?"},
      {L"\\\\.\\pipe\\p", L"\\\\."},
      {L"\\??\\C:\\x", L"\\??"},
      {L"//?/", L"//?"},
      {L"\\\\?x\\y", L"\\\\?x"},
      {L"\\\\?\\\\x", L"\\\\?"},
      {L"\\\\.", L"\\\\."},
      {L"\\x\\y", L""},
      {L"\\\\\\x", L""},
      {L"\\\\", L""},
      {L"a\\b", L""},
      {L"", L""},
  };
  for (const auto& c : cases) {
    TestFilePath path;
    path.SetPath(c.pszPath);
    EXPECT_EQ(c.pszRoot, path.GetRootName()) << c.pszPath;
  }
}

TEST(KxFilePathTest, VirtualStorePathReplacesTheRootUnexpanded) {
  const struct {
    const wchar_t* pszPath;
    const wchar_t* pszVirtual;
  } cases[] = {
      {L"C:\\Program Files\\App\\app.ini",
       L"%LOCALAPPDATA%\\VirtualStore\\Program Files\\App\\app.ini"},
      {L"\"C:\\a b\\c\"", L"%LOCALAPPDATA%\\VirtualStore\\a b\\c"},
      {L"\\\\srv\\share\\x", L"%LOCALAPPDATA%\\VirtualStore\\share\\x"},
      {L"a\\b.ini", L"a\\b.ini"},
      {L"\\a\\b.ini", L"\\a\\b.ini"},
      // Every occurrence of the root name is replaced, not only the leading one.
      {L"C:\\x\\C:y", L"%LOCALAPPDATA%\\VirtualStore\\x\\%LOCALAPPDATA%\\VirtualStorey"},
  };
  for (const auto& c : cases) {
    TestFilePath path;
    path.SetPath(c.pszPath);
    std::wstring strVirtual = L"overwritten";
    path.GetVirtualStorePath(strVirtual);
    EXPECT_EQ(c.pszVirtual, strVirtual) << c.pszPath;
  }

  TestFilePath empty;
  std::wstring strVirtual = L"overwritten";
  empty.GetVirtualStorePath(strVirtual);
  EXPECT_EQ(L"", strVirtual);
}

TEST(KxFilePathTest, MakerAppDataFolderLiesBelowRoamingAppData) {
  wchar_t szAppData[MAX_PATH] = L"";
  ASSERT_EQ(S_OK, SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szAppData));
  std::wstring strFolder = L"overwritten";
  ASSERT_TRUE(CKxFilePath::GetMakerAppDataFolder(strFolder));
  EXPECT_EQ(std::wstring(szAppData) + L"\\Ostrel Technology\\KARVEX", strFolder);
}

}  // namespace
