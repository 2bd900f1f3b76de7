#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KxUtilityApp.h"
#include "TempFolder.h"
#include "TestEnv.h"

namespace {

// ---------------------------------------------------------------------------
// Real processes: the kxcore.exe stand-in under various names.

// A folder of its own in the temporary folder, for copies of the stand-in.
class RunningCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.Path().empty());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(m_standIn.c_str())) << "build kxcore";
    ASSERT_TRUE(IsCoreNotRunning()) << "a kxcore.exe runs already";
  }

  kxtest::TempFolder m_folder{L"kxrun"};
  const std::wstring m_standIn = kxtest::BuildPath(L"product/kxcore/kxcore.exe");
};

TEST_F(RunningCheckTest, StandInFromTheBuildIsSeenWhileItRuns) {
  {
    kxtest::ChildProcess core;
    ASSERT_TRUE(kxtest::StartCore(core));
    EXPECT_FALSE(IsCoreNotRunning());
    EXPECT_FALSE(IsCoreNotRunning());  // no state kept between calls
  }
  EXPECT_TRUE(IsCoreNotRunning());
}

TEST_F(RunningCheckTest, NamesThatMatchAndNamesThatDoNot) {
  struct Case {
    const wchar_t* name;
    BOOL notRunning;
  } const cases[] = {
      {L"kxcore.exe", FALSE},         {L"mykxcore.exe", FALSE},  // contains the name
      {L"kxcore.exe.old.exe", FALSE},                            // contains it too
      {L"KXCORE.EXE", TRUE},                                     // compared case-sensitively
      {L"Kxcore.exe", TRUE},          {L"kxcore2.exe", TRUE},   {L"xcore.exe", TRUE},
  };
  for (const Case& c : cases) {
    // One folder per name: a case-insensitive file system holds one of them only.
    const std::wstring sub = L"n" + std::to_wstring(&c - cases);
    ASSERT_TRUE(m_folder.MakeFolder(sub));
    const std::wstring path = m_folder.Path(sub + L"\\" + c.name);
    ASSERT_TRUE(CopyFileW(m_standIn.c_str(), path.c_str(), FALSE));
    kxtest::ChildProcess process;
    ASSERT_TRUE(kxtest::StartRunning(process, path)) << c.name;
    EXPECT_EQ(c.notRunning, IsCoreNotRunning()) << c.name;
  }
  EXPECT_TRUE(IsCoreNotRunning());
}

TEST_F(RunningCheckTest, OwnProcessIsExaminedAndDoesNotMatch) {
  const std::vector<DWORD> ids = CollectProcessIds(&K32EnumProcesses);
  bool own = false;
  for (DWORD id : ids) own = own || id == GetCurrentProcessId();
  EXPECT_TRUE(own);
  EXPECT_TRUE(IsCoreNotRunning());
}

// ---------------------------------------------------------------------------
// The bounded doubling of the identifier buffer, with a counterfeit
// enumerator standing for machines with many processes.

struct FakeMachine {
  DWORD processes = 0;
  std::vector<bool> failCalls;  // by call number
  std::vector<DWORD> rooms;     // identifiers of room asked for, by call
};
FakeMachine g_machine;

BOOL WINAPI FakeEnumProcesses(DWORD* ids, DWORD cb, DWORD* needed) {
  const size_t call = g_machine.rooms.size();
  const DWORD room = cb / sizeof(DWORD);
  g_machine.rooms.push_back(room);
  if (call < g_machine.failCalls.size() && g_machine.failCalls[call]) return FALSE;
  const DWORD n = g_machine.processes < room ? g_machine.processes : room;
  for (DWORD i = 0; i < n; ++i) ids[i] = 100 + i * 4;
  *needed = n * sizeof(DWORD);
  return TRUE;
}

TEST(CollectProcessIds, BoundedDoubling) {
  struct Case {
    const char* name;
    DWORD processes;
    std::vector<bool> failCalls;
    std::vector<DWORD> rooms;
    size_t examined;
  } const cases[] = {
      {"few", 10, {}, {1024}, 10},
      {"one below the room", 1023, {}, {1024}, 1023},
      {"exactly full", 1024, {}, {1024, 2048}, 1024},
      {"second call complete", 2047, {}, {1024, 2048}, 2047},
      {"second call full too: no third", 2048, {}, {1024, 2048}, 2048},
      {"more than 2048", 5000, {}, {1024, 2048}, 2048},
      {"first call fails", 10, {true}, {1024, 2048}, 10},
      {"both calls fail", 10, {true, true}, {1024, 2048}, 0},
      {"full, then a failure keeps the first", 1500, {false, true}, {1024, 2048}, 1024},
  };
  for (const Case& c : cases) {
    g_machine = FakeMachine();
    g_machine.processes = c.processes;
    g_machine.failCalls = c.failCalls;
    const std::vector<DWORD> ids = CollectProcessIds(&FakeEnumProcesses);
    EXPECT_EQ(c.rooms, g_machine.rooms) << c.name;
    ASSERT_EQ(c.examined, ids.size()) << c.name;
    for (size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(100 + i * 4, ids[i]) << c.name << " at " << i;
  }
}

}  // namespace
