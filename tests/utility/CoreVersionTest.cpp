#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "CoreVersion.h"
#include "TempFolder.h"
#include "TestEnv.h"

namespace {

// The kxcore.exe stand-ins of the build tree, each with the file version
// <major>.1.2.3 or none at all.
TEST(CoreVersionTest, MajorVersionOfTheStandIns) {
  struct {
    const wchar_t* path;
    bool exists;
    int major;
  } const cases[] = {
      {L"product/kxcore/kxcore.exe", true, 28},
      {L"product/kxcore/v20/kxcore.exe", true, 20},
      {L"product/kxcore/v19/kxcore.exe", true, 19},
      {L"product/kxcore/v0/kxcore.exe", true, 0},
      {L"product/kxcore/noversion/kxcore.exe", true, 0},  // no version resource
      {L"product/kxcore/missing/kxcore.exe", false, 0},
      {L"product/kxcore", true, 0},  // a folder
  };
  for (const auto& c : cases) {
    const std::wstring path = kxtest::BuildPath(c.path);
    SCOPED_TRACE(path);
    // A stand-in that was not built must not pass for one without a version.
    ASSERT_EQ(c.exists, std::filesystem::exists(path));
    EXPECT_EQ(c.major, ReadCoreMajorVersion(path.c_str()));
  }
}

TEST(CoreVersionTest, FileThatIsNoProgramHasNone) {
  const kxtest::TempFolder folder(L"kxver");
  const std::wstring path = folder.Path(L"kxcore.exe");
  ASSERT_TRUE(kxtest::WriteBytes(path, "MZ not a program"));
  EXPECT_EQ(0, ReadCoreMajorVersion(path.c_str()));
}

}  // namespace
