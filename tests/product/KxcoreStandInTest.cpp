#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestEnv.h"

namespace {

// The major file version of the file's version resource; -1 without one.
int MajorVersion(const std::wstring& path) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0) return -1;
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return -1;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info)
    return -1;
  return HIWORD(info->dwFileVersionMS);
}

TEST(KxcoreStandIn, VariantsCarryTheirMajorVersion) {
  struct Case {
    const wchar_t* path;
    int major;
  } const cases[] = {
      {L"product/kxcore/kxcore.exe", 28},           {L"product/kxcore/v20/kxcore.exe", 20},
      {L"product/kxcore/v19/kxcore.exe", 19},       {L"product/kxcore/v0/kxcore.exe", 0},
      {L"product/kxcore/noversion/kxcore.exe", -1},
  };
  for (const Case& c : cases) {
    const std::wstring path = kxtest::BuildPath(c.path);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str()))
        << std::string(path.begin(), path.end());
    EXPECT_EQ(c.major, MajorVersion(path)) << std::string(path.begin(), path.end());
  }
}

TEST(KxcoreStandIn, IdlesUntilStopped) {
  kxtest::ChildProcess core;
  ASSERT_TRUE(core.Start(kxtest::BuildPath(L"product/kxcore/kxcore.exe")));
  EXPECT_FALSE(core.WaitForExit(500));
  // A quit message to its thread ends it cleanly, once the thread has a queue.
  for (int i = 0; i < 600 && !PostThreadMessageW(core.ThreadId(), WM_QUIT, 0, 0); ++i) Sleep(50);
  EXPECT_TRUE(core.WaitForExit(10000));
  DWORD code = 1;
  GetExitCodeProcess(core.Handle(), &code);
  EXPECT_EQ(0u, code);
}

// The product version of each stand-in is 2026.0.0.0, no variant's file
// version, so that a test of the file version tells the two fields apart.
TEST(KxcoreStandIn, ProductVersionIsNoFileVersion) {
  for (const wchar_t* variant : {L"", L"v20/", L"v19/", L"v0/"}) {
    const std::wstring path =
        kxtest::BuildPath(std::wstring(L"product/kxcore/") + variant + L"kxcore.exe");
    std::vector<BYTE> block(GetFileVersionInfoSizeW(path.c_str(), nullptr));
    ASSERT_FALSE(block.empty()) << std::string(path.begin(), path.end());
    ASSERT_TRUE(
        GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length));
    EXPECT_EQ(2026, HIWORD(info->dwProductVersionMS)) << std::string(path.begin(), path.end());
    EXPECT_NE(info->dwFileVersionMS, info->dwProductVersionMS);
  }
}

}  // namespace
