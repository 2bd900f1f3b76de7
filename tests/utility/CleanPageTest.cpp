// The settings page on the stand-in resource library: labels by edition flag
// word, and the clean button against the current user's registry.

#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "CleanPage.h"
#include "DialogTestSupport.h"
#include "KeyDeletionFault.h"
#include "RegistryScratch.h"
#include "TestRegistry.h"
#include "resource.h"

using namespace kxtest;

namespace {

const wchar_t kCoreKey[] = L"kxcore\\ZR4\\8.0";
const wchar_t kRunlotKey[] = L"kxcore\\ZR4\\Runlot\\8.0";
const wchar_t kQueueDeskKey[] = L"QueueDesk\\ZR4\\3.0";
const wchar_t kOtherVersionKey[] = L"kxcore\\ZR4\\7.0";

// The page's three boxes, in control order.
const int kBoxes[] = {IDC_CORE_SETTINGS, IDC_RUNLOT_SETTINGS, IDC_QUEUEDESK_SETTINGS};

// A key below the maker's key.
std::wstring Under(const std::wstring& relative) {
  return std::wstring(kMakerKey) + L"\\" + relative;
}

bool SettingsExist(const std::wstring& relative) {
  return RegKeyExists(HKEY_CURRENT_USER, Under(relative));
}

class CleanPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_res.IsLoaded()) << "kxures.dll not built";
    ASSERT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kMakerKey))
        << "the maker's key exists before the test";
    ASSERT_TRUE(m_parent.Attach(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 400,
                                                nullptr, nullptr, nullptr, nullptr)));
  }

  // The page as the main dialog makes it, with the edition flags in force.
  HWND CreatePage() {
    EXPECT_TRUE(m_page.Create(CCleanPage::IDD, &m_parent));
    return m_page.m_hWnd;
  }

  void CreateAllKeys() {
    for (const wchar_t* key : {kCoreKey, kRunlotKey, kQueueDeskKey, kOtherVersionKey})
      ASSERT_TRUE(m_registry.CreateSettings(Under(key))) << key;
  }

  ResourceLibrary m_res;
  MessageBoxRecorder m_boxes;
  AppEnvironment m_env;
  RegistryScratch m_registry;
  CWnd m_parent;
  CCleanPage m_page;
};

TEST_F(CleanPageTest, LabelsFollowTheFirstEditionFlagInTestingOrder) {
  const struct {
    int flags;
    const wchar_t* core;  // nullptr: hidden
    const wchar_t* runlot;
    const wchar_t* queueDesk;
  } rows[] = {
      {0x01, L"KARVEX VORTELvigil", L"Runlot VORTEL", L"QueueDesk VORTEL"},
      {0x02, L"KARVEX PETNARvigil", L"Runlot PENTAR", L"QueueDesk PENTAR"},
      {0x08, L"KARVEX ROTEKvigil", nullptr, nullptr},
      {0x04, L"KARVEX FENDAvigil", nullptr, nullptr},
      {0x10, L"KARVEX Ivo", L"Runlot Ivo", L"QueueDesk Ivo"},
      {0x20, L"KARVEX ZR4", L"Runlot ZR4", L"QueueDesk ZR4"},
      {0x0C, L"KARVEX ROTEKvigil", nullptr, nullptr},  // ROTEK is tested before FENDA
      {0x21, L"KARVEX VORTELvigil", L"Runlot VORTEL", L"QueueDesk VORTEL"},
      {0x30, L"KARVEX Ivo", L"Runlot Ivo", L"QueueDesk Ivo"},
      {0x00, nullptr, nullptr, nullptr},
      {0x40, nullptr, nullptr, nullptr},
  };
  for (const auto& row : rows) {
    theApp.m_nEditionFlags = row.flags;
    CCleanPage page;
    ASSERT_TRUE(page.Create(CCleanPage::IDD, &m_parent));
    const struct {
      int id;
      const wchar_t* label;
    } boxes[] = {{IDC_CORE_SETTINGS, row.core},
                 {IDC_RUNLOT_SETTINGS, row.runlot},
                 {IDC_QUEUEDESK_SETTINGS, row.queueDesk}};
    for (const auto& box : boxes) {
      EXPECT_EQ(box.label != nullptr, IsShown(page.m_hWnd, box.id))
          << "flags " << row.flags << " box " << box.id;
      // A hidden box gets no label; the template's is empty.
      EXPECT_EQ(box.label ? box.label : L"", WindowText(GetDlgItem(page.m_hWnd, box.id)))
          << "flags " << row.flags << " box " << box.id;
    }
    // The button and the text are there whatever the edition.
    EXPECT_EQ(m_res.String(IDS_CLEAN), WindowText(GetDlgItem(page.m_hWnd, IDC_CLEAN)));
    EXPECT_EQ(m_res.String(IDS_CLEAN_INFO), WindowText(GetDlgItem(page.m_hWnd, IDC_CLEAN_INFO)));
    EXPECT_TRUE(IsShown(page.m_hWnd, IDC_CLEAN));
    EXPECT_TRUE(IsShown(page.m_hWnd, IDC_CLEAN_INFO));
  }
}

TEST_F(CleanPageTest, EachTickedBoxDeletesItsKeyThenOneDoneMessage) {
  const struct {
    const char* name;
    bool core, runlot, queueDesk;
  } cases[] = {
      {"all three", true, true, true},     {"main program only", true, false, false},
      {"Runlot only", false, true, false}, {"QueueDesk only", false, false, true},
      {"two of them", true, false, true},
  };
  HWND hPage = CreatePage();
  for (const auto& c : cases) {
    CreateAllKeys();
    m_boxes.calls.clear();
    bool keysAtBox[3] = {};
    m_boxes.onBox = [&](const MessageBoxCall&) {
      keysAtBox[0] = SettingsExist(kCoreKey);
      keysAtBox[1] = SettingsExist(kRunlotKey);
      keysAtBox[2] = SettingsExist(kQueueDeskKey);
    };
    Tick(hPage, IDC_CORE_SETTINGS, c.core);
    Tick(hPage, IDC_RUNLOT_SETTINGS, c.runlot);
    Tick(hPage, IDC_QUEUEDESK_SETTINGS, c.queueDesk);
    Click(hPage, IDC_CLEAN);

    ASSERT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION)) << c.name;
    // Deleted with their subtrees before the message; nothing else touched.
    EXPECT_EQ(!c.core, keysAtBox[0]) << c.name;
    EXPECT_EQ(!c.runlot, keysAtBox[1]) << c.name;
    EXPECT_EQ(!c.queueDesk, keysAtBox[2]) << c.name;
    EXPECT_EQ(!c.core, SettingsExist(kCoreKey)) << c.name;
    EXPECT_TRUE(SettingsExist(kOtherVersionKey)) << c.name;
    for (int id : kBoxes) EXPECT_FALSE(IsTicked(hPage, id)) << c.name << " " << id;
  }
}

TEST_F(CleanPageTest, NothingTickedSaysSoAndChangesNothing) {
  CreateAllKeys();
  HWND hPage = CreatePage();
  Click(hPage, IDC_CLEAN);
  ASSERT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_NOTHING_SELECTED), MB_OK));
  for (const wchar_t* key : {kCoreKey, kRunlotKey, kQueueDeskKey})
    EXPECT_TRUE(SettingsExist(key)) << key;

  // The next click reads the boxes afresh.
  m_boxes.calls.clear();
  Tick(hPage, IDC_RUNLOT_SETTINGS);
  Click(hPage, IDC_CLEAN);
  ASSERT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  EXPECT_FALSE(SettingsExist(kRunlotKey));
}

TEST_F(CleanPageTest, AbsentKeysStillEndWithTheDoneMessage) {
  HWND hPage = CreatePage();
  for (int id : kBoxes) Tick(hPage, id);
  Click(hPage, IDC_CLEAN);
  ASSERT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  for (int id : kBoxes) EXPECT_FALSE(IsTicked(hPage, id));
}

// A key that is still there after its deletion is named in one stop box with
// the reason, in place of the done message; the other keys still go, and the
// ticks stay for another try.
TEST_F(CleanPageTest, KeyThatStaysIsReportedAndTheTicksStay) {
  CreateAllKeys();
  HWND hPage = CreatePage();
  for (int id : kBoxes) Tick(hPage, id);
  {
    KeyDeletionFault fault(HKEY_CURRENT_USER, Under(kCoreKey), ERROR_ACCESS_DENIED);
    Click(hPage, IDC_CLEAN);
  }
  ASSERT_TRUE(m_boxes.ShowedOne(
      L"Access to HKEY_CURRENT_USER\\SOFTWARE\\Ostrel Technology\\kxcore\\ZR4\\8.0 "
      L"was denied.",
      MB_ICONSTOP));
  EXPECT_TRUE(SettingsExist(kCoreKey));
  EXPECT_FALSE(SettingsExist(kRunlotKey));
  EXPECT_FALSE(SettingsExist(kQueueDeskKey));
  for (int id : kBoxes) EXPECT_TRUE(IsTicked(hPage, id)) << id;

  // Without the fault the same ticks finish the work; the keys already gone
  // are no failure.
  m_boxes.calls.clear();
  Click(hPage, IDC_CLEAN);
  ASSERT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  EXPECT_FALSE(SettingsExist(kCoreKey));
  for (int id : kBoxes) EXPECT_FALSE(IsTicked(hPage, id)) << id;
}

// A version the model refuses names no key to delete: the done message, and
// the key of that version stays.
TEST_F(CleanPageTest, VersionOutsideTheBoundsIsNoFailure) {
  theApp.m_nProductVersion = 9;
  ASSERT_TRUE(m_registry.CreateSettings(Under(L"kxcore\\ZR4\\9.0")));
  HWND hPage = CreatePage();
  Tick(hPage, IDC_CORE_SETTINGS);
  Click(hPage, IDC_CLEAN);
  ASSERT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  EXPECT_TRUE(SettingsExist(L"kxcore\\ZR4\\9.0"));
  EXPECT_FALSE(IsTicked(hPage, IDC_CORE_SETTINGS));
}

TEST_F(CleanPageTest, NoEditionHidesTheBoxesAndAClickFindsNothing) {
  theApp.m_nEditionFlags = 0;
  HWND hPage = CreatePage();
  Click(hPage, IDC_CLEAN);
  ASSERT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_NOTHING_SELECTED), MB_OK));
}

TEST_F(CleanPageTest, RunningCoreComesFirstAndKeepsEverything) {
  CreateAllKeys();
  HWND hPage = CreatePage();
  for (int id : kBoxes) Tick(hPage, id);
  {
    ChildProcess core;
    ASSERT_TRUE(StartCore(core));
    Click(hPage, IDC_CLEAN);
  }
  ASSERT_TRUE(m_boxes.ShowedOne(L"kxcore.exe running", MB_OK));
  for (const wchar_t* key : {kCoreKey, kRunlotKey, kQueueDeskKey})
    EXPECT_TRUE(SettingsExist(key)) << key;
  for (int id : kBoxes) EXPECT_TRUE(IsTicked(hPage, id)) << id;

  // Once it has ended, the ticks left standing do their work.
  m_boxes.calls.clear();
  Click(hPage, IDC_CLEAN);
  ASSERT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  EXPECT_FALSE(SettingsExist(kCoreKey));
}

}  // namespace
