// Start-up of the staged utility as a user meets it: the refusals, the data
// folder and the configuration file it settles before the main dialog shows.

#include "ProductProfileTest.h"
#include "RemoteUi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace kxe2e;
using namespace kxtest;

namespace {

// Waits until the process has ended, noting whether it showed any window meanwhile.
::testing::AssertionResult EndsShowingNothing(kxtest::ChildProcess& process) {
  std::vector<HWND> shown;
  bool ended = WaitFor([&] {
    for (HWND window : TopLevelDialogs(process.Id())) shown.push_back(window);
    return process.HasEnded();
  });
  if (!ended) return ::testing::AssertionFailure() << "the utility did not end";
  if (!shown.empty())
    return ::testing::AssertionFailure()
           << "it showed a further window: " << ::testing::PrintToString(WindowText(shown.front()));
  return ::testing::AssertionSuccess();
}

}  // namespace

// ---------------------------------------------------------------------------
// Refusals: one message box with an OK button, then the end, and nothing
// written to the data folder.
// ---------------------------------------------------------------------------

struct Refusal {
  const char* name;
  const wchar_t* stage;
  bool coreRunning;
  const wchar_t* message;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class StartupRefusalTest : public ProductProfileTestWithParam<Refusal> {};

TEST_P(StartupRefusalTest, ShowsOnlyItsMessageAndTouchesNothing) {
  const Refusal& c = GetParam();
  // An older configuration file that a start which went on would migrate.
  ASSERT_TRUE(WriteBytes(DataFolder() + L"\\kxcore2022.xml", ConfigText("1")));
  kxtest::ChildProcess core;
  if (c.coreRunning) {
    ASSERT_TRUE(kxtest::StartCore(core, L"stage"));
  }

  UtilitySession utility;
  ASSERT_TRUE(utility.Start(c.stage));
  ShownBox box;
  ASSERT_TRUE(utility.WaitForBox(&box)) << "no message box";
  EXPECT_EQ(c.message, box.text);
  EXPECT_FALSE(box.hasIcon) << "a plain MB_OK box has no icon";
  ASSERT_TRUE(Answer(box));
  EXPECT_TRUE(EndsShowingNothing(utility.Process()));

  EXPECT_FALSE(PathExists(DataFolder() + L"\\kxcore2026.xml")) << "configuration migrated";
  EXPECT_FALSE(PathExists(DataFolder() + L"\\ZR4")) << "edition folder created";
  if (c.coreRunning) {
    EXPECT_FALSE(core.HasEnded()) << "kxcore.exe stopped during the test";
  }
}

INSTANTIATE_TEST_SUITE_P(
    E2e, StartupRefusalTest,
    ::testing::Values(Refusal{"ResourceLibraryMissing", L"stage-nores", false,
                              L"Cannot load kxures.dll"},
                      // The library is loaded before the running check: its message wins.
                      Refusal{"ResourceLibraryMissingWhileCoreRuns", L"stage-nores", true,
                              L"Cannot load kxures.dll"},
                      Refusal{"CoreRunning", L"stage", true, L"kxcore.exe running"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Environment: what the configuration folder holds at start decides the data
// folder and whether the file page has a tab.
// ---------------------------------------------------------------------------

struct StartupFiles {
  const char* name;
  // Files below the roaming application-data folder before the start.
  std::vector<std::pair<std::wstring, std::string>> files;
  bool editionFolder;         // <data folder>\ZR4 exists once the main dialog shows
  int tabs;                   // 2 with the file page, 1 without
  const char* currentConfig;  // expected kxcore2026.xml afterwards; null: absent
};
void PrintTo(const StartupFiles& c, std::ostream* os) { *os << c.name; }

class StartupEnvironmentTest : public ProductProfileTestWithParam<StartupFiles> {};

TEST_P(StartupEnvironmentTest, SettlesDataFolderBeforeTheDialogShows) {
  const StartupFiles& c = GetParam();
  for (const auto& file : c.files)
    ASSERT_TRUE(WriteBytes(AppDataFolder() + L"\\" + file.first, file.second));

  UtilitySession utility;
  ASSERT_TRUE(utility.Start());
  ASSERT_TRUE(utility.WaitForMainWindow()) << "no main dialog";

  EXPECT_EQ(c.editionFolder, PathExists(DataFolder() + L"\\ZR4\\"));
  const std::wstring current = DataFolder() + L"\\kxcore2026.xml";
  if (c.currentConfig)
    EXPECT_EQ(c.currentConfig, ReadBytes(current));
  else
    EXPECT_FALSE(PathExists(current));

  EXPECT_EQ(c.tabs, TabCount(utility.Tab()));
  HWND filePage = utility.FilePage();
  EXPECT_NE(nullptr, filePage) << "the file page is made even without a tab";
  if (c.tabs == 1) {
    EXPECT_FALSE(IsWindowVisible(filePage));
  }
  EXPECT_TRUE(utility.Close());
}

const std::string kVigilOff = ConfigText("0");
const std::string kVigilOn = ConfigText("1");

INSTANTIATE_TEST_SUITE_P(
    E2e, StartupEnvironmentTest,
    ::testing::Values(
        // No data folder at all: it is made with its parents, edition folder included.
        StartupFiles{"FirstStart", {}, true, 2, nullptr},
        StartupFiles{"SaveEachVigilOff",
                     {{L"Ostrel Technology\\KARVEX\\kxcore2026.xml", kVigilOff}},
                     false,
                     2,
                     kVigilOff.c_str()},
        StartupFiles{"SaveEachVigilOn",
                     {{L"Ostrel Technology\\KARVEX\\kxcore2026.xml", kVigilOn}},
                     true,
                     2,
                     kVigilOn.c_str()},
        // The newest older file is copied in place of the current one and decides.
        StartupFiles{"MigratesNewestOlderFile",
                     {{L"Ostrel Technology\\KARVEX\\kxcore2022.xml", kVigilOff},
                      {L"Ostrel Technology\\KARVEX\\kxcore2015.xml", kVigilOn}},
                     false,
                     2,
                     kVigilOff.c_str()},
        StartupFiles{"MigratesFromOlderMakerFolder",
                     {{L"Ostrel Technology\\KARVEX\\notes.txt", "x"},
                      {L"Ostrel Products\\KARVEX\\kxcore15.xml", kVigilOff}},
                     false,
                     2,
                     kVigilOff.c_str()},
        // A file that the reader rejects: the environment did not load.
        StartupFiles{"ConfigurationRejected",
                     {{L"Ostrel Technology\\KARVEX\\kxcore2026.xml", "<!-- never ends"}},
                     false,
                     1,
                     "<!-- never ends"}),
    [](const ::testing::TestParamInfo<StartupFiles>& info) {
      return std::string(info.param.name);
    });
