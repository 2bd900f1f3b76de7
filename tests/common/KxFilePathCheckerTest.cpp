#include "KxFilePathChecker.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CHandle.h"
#include "TestEnv.h"

namespace {

class TestChecker : public CKxFilePathChecker {
 public:
  TestChecker() {}
  explicit TestChecker(int nTokenFlags) : CKxFilePathChecker(nTokenFlags) {}
  int Flags() const { return m_nTokenFlags; }
};

std::wstring Folder(int nFolder) {
  wchar_t szFolder[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, nFolder, nullptr, SHGFP_TYPE_CURRENT, szFolder)))
    return std::wstring();
  return szFolder;
}

std::wstring Expand(const std::wstring& strText) {
  std::vector<wchar_t> buffer(32768);
  DWORD cch = ExpandEnvironmentStringsW(strText.c_str(), buffer.data(), 32768);
  return cch == 0 ? std::wstring() : std::wstring(buffer.data());
}

// The VirtualStore copy of a path that starts with a drive.
std::wstring VirtualCopy(const std::wstring& strPath) {
  return Expand(L"%LOCALAPPDATA%\\VirtualStore" + strPath.substr(2));
}

using kxtest::ScopedEnv;

const int kKnown = CKxFilePathChecker::kElevationKnown;
const int kElevated = CKxFilePathChecker::kElevated;
const int kLinked = CKxFilePathChecker::kLinkedElevated;

TEST(KxFilePathCheckerTest, TokenStatesThatAreVirtualised) {
  const std::wstring paths[] = {
      Folder(CSIDL_PROGRAM_FILES) + L"\\App\\app.ini",
      Folder(CSIDL_COMMON_APPDATA) + L"\\Maker\\data.xml",
      Folder(CSIDL_WINDOWS) + L"\\win.ini",
  };
  const struct {
    int nFlags;
    BOOL bMapped;
  } cases[] = {
      {kKnown, TRUE},
      {kKnown | kLinked, TRUE},  // an administrator running with the limited token
      {kKnown | kElevated, FALSE},
      {kKnown | kElevated | kLinked, TRUE},
      {0, FALSE},  // elevation unknown
      {kElevated | kLinked, FALSE},
      {kLinked, FALSE},
  };
  for (const auto& c : cases) {
    for (const std::wstring& strPath : paths) {
      ASSERT_GT(strPath.size(), 12u);
      TestChecker checker(c.nFlags);
      CString str(strPath.c_str());
      EXPECT_EQ(c.bMapped, checker.ToVirtualStorePath(str)) << "flags " << c.nFlags;
      EXPECT_EQ(c.bMapped ? VirtualCopy(strPath) : strPath, std::wstring(str.GetString()))
          << "flags " << c.nFlags;
    }
  }
}

TEST(KxFilePathCheckerTest, MapsPathsBelowEachProtectedFolder) {
  const std::wstring strProgramFiles = Folder(CSIDL_PROGRAM_FILES);
  const std::wstring paths[] = {
      strProgramFiles + L"\\App\\app.ini",
      // A plain prefix test: siblings whose names begin like the folder match.
      strProgramFiles + L" (x86)\\App\\app.ini",
      strProgramFiles,
      Folder(CSIDL_COMMON_APPDATA) + L"\\Maker\\data.xml",
      Folder(CSIDL_WINDOWS) + L"\\win.ini",
  };
  for (const std::wstring& strPath : paths) {
    TestChecker checker(kKnown);
    CString str(strPath.c_str());
    EXPECT_TRUE(checker.ToVirtualStorePath(str)) << strPath;
    EXPECT_EQ(VirtualCopy(strPath), std::wstring(str.GetString()));
    EXPECT_NE(std::wstring::npos, std::wstring(str.GetString()).find(L"\\VirtualStore\\"));
  }
}

TEST(KxFilePathCheckerTest, LeavesOtherPathsAlone) {
  std::wstring strOtherCase = Folder(CSIDL_PROGRAM_FILES) + L"\\App\\app.ini";
  for (wchar_t& ch : strOtherCase) ch = static_cast<wchar_t>(towupper(ch));
  std::wstring strShorter = Folder(CSIDL_PROGRAM_FILES);
  strShorter.pop_back();
  const std::wstring paths[] = {L"D:\\Data\\x.ini", strOtherCase, strShorter, L"",
                                L"Program Files\\App\\app.ini"};
  for (const std::wstring& strPath : paths) {
    TestChecker checker(kKnown);
    CString str(strPath.c_str());
    EXPECT_FALSE(checker.ToVirtualStorePath(str)) << strPath;
    EXPECT_EQ(strPath, std::wstring(str.GetString()));
  }
}

TEST(KxFilePathCheckerTest, UnsetVariableStaysInThePath) {
  const std::wstring strPath = Folder(CSIDL_WINDOWS) + L"\\win.ini";
  ScopedEnv env(L"LOCALAPPDATA", nullptr);
  TestChecker checker(kKnown);
  CString str(strPath.c_str());
  EXPECT_TRUE(checker.ToVirtualStorePath(str));
  EXPECT_EQ(L"%LOCALAPPDATA%\\VirtualStore" + strPath.substr(2), std::wstring(str.GetString()));
}

TEST(KxFilePathCheckerTest, ExpansionBeyondMaxPathLeavesThePath) {
  const std::wstring strPath = Folder(CSIDL_WINDOWS) + L"\\win.ini";
  const std::wstring strTail = L"\\VirtualStore" + strPath.substr(2);
  // The expanded copy and its terminator fill MAX_PATH exactly, or need one more.
  const std::wstring strFits = L"C:\\" + std::wstring(MAX_PATH - 1 - strTail.size() - 3, L'f');
  const std::wstring strTooLong = strFits + L"g";
  {
    ScopedEnv env(L"LOCALAPPDATA", strFits.c_str());
    TestChecker checker(kKnown);
    CString str(strPath.c_str());
    EXPECT_TRUE(checker.ToVirtualStorePath(str));
    EXPECT_EQ(strFits + strTail, std::wstring(str.GetString()));
    EXPECT_EQ(MAX_PATH - 1, str.GetLength());
  }
  for (const std::wstring& strValue : {strTooLong, std::wstring(1000, L'x')}) {
    ScopedEnv env(L"LOCALAPPDATA", strValue.c_str());
    TestChecker checker(kKnown);
    CString str(strPath.c_str());
    EXPECT_FALSE(checker.ToVirtualStorePath(str));
    EXPECT_EQ(strPath, std::wstring(str.GetString()));
  }
}

TEST(KxFilePathCheckerTest, ConstructorReadsTheProcessToken) {
  CHandle token;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive()));
  TOKEN_ELEVATION elevation = {};
  DWORD cb = 0;
  const BOOL bKnown =
      GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof(elevation), &cb);
  // The linked token is asked only after the elevation query succeeded.
  bool bLinkedElevated = false;
  TOKEN_LINKED_TOKEN linked = {};
  if (bKnown && GetTokenInformation(token.Get(), TokenLinkedToken, &linked, sizeof(linked), &cb)) {
    const CHandle linkedToken(linked.LinkedToken);
    TOKEN_ELEVATION linkedElevation = {};
    if (GetTokenInformation(linkedToken.Get(), TokenElevation, &linkedElevation,
                            sizeof(linkedElevation), &cb))
      bLinkedElevated = linkedElevation.TokenIsElevated != 0;
  }

  TestChecker checker;
  EXPECT_EQ(0, checker.Flags() & ~0x7);
  EXPECT_EQ(bKnown ? kKnown : 0, checker.Flags() & kKnown);
  if (bKnown) {
    EXPECT_EQ(elevation.TokenIsElevated ? kElevated : 0, checker.Flags() & kElevated);
  }
  // The linked token's own elevation, not the process token's.
  EXPECT_EQ(bLinkedElevated ? kLinked : 0, checker.Flags() & kLinked);
}

}  // namespace
