// The settings page of the staged utility: ticked programs lose their
// per-user settings subtrees, and nothing else in the registry changes.

#include "ProductProfileTest.h"
#include "RemoteUi.h"
#include "TestRegistry.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace kxe2e;

namespace {

const std::wstring kRoot = kxtest::kMakerKey;
const std::wstring kCore = kRoot + L"\\kxcore\\ZR4\\8.0";
const std::wstring kRunlot = kRoot + L"\\kxcore\\ZR4\\Runlot\\8.0";
const std::wstring kQueueDesk = kRoot + L"\\QueueDesk\\ZR4\\3.0";

// Keys beside and above the three that no box may reach.
const std::wstring kNeighbours[] = {
    kRoot + L"\\kxcore\\ZR4\\7.0",         kRoot + L"\\kxcore\\ZR4\\Runlot\\7.0",
    kRoot + L"\\kxcore\\ZR4\\8.0x",        kRoot + L"\\kxcore\\Ivo\\8.0",
    kRoot + L"\\kxcore\\Ivo\\Runlot\\8.0", kRoot + L"\\QueueDesk\\ZR4\\2.0",
    kRoot + L"\\QueueDesk\\Ivo\\3.0",
};

}  // namespace

class SettingsPageTest : public ProductProfileTest {
 protected:
  void SetUp() override {
    ProductProfileTest::SetUp();
    if (HasFatalFailure()) return;
    for (const std::wstring& key : {kCore, kRunlot, kQueueDesk})
      ASSERT_TRUE(m_registry.CreateSettings(key));
    for (const std::wstring& key : kNeighbours)
      ASSERT_TRUE(m_registry.SetString(key, L"Keep", L"1"));
    ASSERT_TRUE(m_registry.SetString(kRoot + L"\\kxcore\\ZR4", L"Keep", L"1"));
    ASSERT_TRUE(m_registry.SetString(kRoot + L"\\kxcore\\ZR4\\Runlot", L"Keep", L"1"));

    ASSERT_TRUE(StartUtility());
    m_page = m_utility.SettingsPage();
    ASSERT_NE(nullptr, m_page);
  }

  HWND Box(int id) const { return GetDlgItem(m_page, id); }

  static void ExpectNeighboursKept() {
    for (const std::wstring& key : kNeighbours)
      EXPECT_TRUE(kxtest::RegValueExists(HKEY_CURRENT_USER, key, L"Keep")) << key.c_str();
    EXPECT_TRUE(kxtest::RegValueExists(HKEY_CURRENT_USER, kRoot + L"\\kxcore\\ZR4", L"Keep"));
    EXPECT_TRUE(
        kxtest::RegValueExists(HKEY_CURRENT_USER, kRoot + L"\\kxcore\\ZR4\\Runlot", L"Keep"));
  }

  HWND m_page = nullptr;
};

struct SettingsTicks {
  const char* name;
  std::vector<int> ticked;
  bool coreGone, runlotGone, queueDeskGone;
};
void PrintTo(const SettingsTicks& c, std::ostream* os) { *os << c.name; }

class SettingsPageCleanTest : public SettingsPageTest,
                              public ::testing::WithParamInterface<SettingsTicks> {};

TEST_P(SettingsPageCleanTest, DeletesTickedSubtreesOnly) {
  const SettingsTicks& c = GetParam();
  for (int id : c.ticked) ASSERT_TRUE(Tick(m_page, id));
  ShownBox box;
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_CLEANED), box.text);
  EXPECT_TRUE(box.hasIcon) << "the done message shows the information icon";

  EXPECT_EQ(c.coreGone, !kxtest::RegKeyExists(HKEY_CURRENT_USER, kCore));
  EXPECT_EQ(c.runlotGone, !kxtest::RegKeyExists(HKEY_CURRENT_USER, kRunlot));
  EXPECT_EQ(c.queueDeskGone, !kxtest::RegKeyExists(HKEY_CURRENT_USER, kQueueDesk));
  ExpectNeighboursKept();
  for (int id : {IDC_CORE_SETTINGS, IDC_RUNLOT_SETTINGS, IDC_QUEUEDESK_SETTINGS})
    EXPECT_FALSE(IsChecked(Box(id))) << "box " << id << " still ticked";
}

INSTANTIATE_TEST_SUITE_P(
    E2e, SettingsPageCleanTest,
    ::testing::Values(SettingsTicks{"Core", {IDC_CORE_SETTINGS}, true, false, false},
                      SettingsTicks{"Runlot", {IDC_RUNLOT_SETTINGS}, false, true, false},
                      SettingsTicks{"QueueDesk", {IDC_QUEUEDESK_SETTINGS}, false, false, true},
                      SettingsTicks{
                          "All",
                          {IDC_CORE_SETTINGS, IDC_RUNLOT_SETTINGS, IDC_QUEUEDESK_SETTINGS},
                          true,
                          true,
                          true}),
    [](const ::testing::TestParamInfo<SettingsTicks>& info) {
      return std::string(info.param.name);
    });

TEST_F(SettingsPageTest, NothingTickedSaysSoAndDeletesNothing) {
  ShownBox box;
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_NOTHING_SELECTED), box.text);
  EXPECT_FALSE(box.hasIcon) << "a plain MB_OK box has no icon";
  for (const std::wstring& key : {kCore, kRunlot, kQueueDesk})
    EXPECT_TRUE(kxtest::RegValueExists(HKEY_CURRENT_USER, key + L"\\Recent\\Files", L"1"))
        << key.c_str();
  ExpectNeighboursKept();

  // The page still works afterwards.
  ASSERT_TRUE(Tick(m_page, IDC_CORE_SETTINGS));
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_CLEANED), box.text);
  EXPECT_FALSE(kxtest::RegKeyExists(HKEY_CURRENT_USER, kCore));
}

TEST_F(SettingsPageTest, KeysAlreadyCleanedStillEndDone) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int id : {IDC_CORE_SETTINGS, IDC_RUNLOT_SETTINGS, IDC_QUEUEDESK_SETTINGS})
      ASSERT_TRUE(Tick(m_page, id));
    ShownBox box;
    ASSERT_TRUE(CleanAndAnswer(m_page, &box));
    EXPECT_EQ(String(IDS_CLEANED), box.text) << "pass " << pass;
    for (const std::wstring& key : {kCore, kRunlot, kQueueDesk})
      EXPECT_FALSE(kxtest::RegKeyExists(HKEY_CURRENT_USER, key)) << key.c_str();
  }
  ExpectNeighboursKept();
}

TEST_F(SettingsPageTest, RefusesWhileCoreRunsAndKeepsTheTicks) {
  for (int id : {IDC_CORE_SETTINGS, IDC_RUNLOT_SETTINGS, IDC_QUEUEDESK_SETTINGS})
    ASSERT_TRUE(Tick(m_page, id));
  {
    kxtest::ChildProcess core;
    ASSERT_TRUE(kxtest::StartCore(core, L"stage"));
    ShownBox box;
    ASSERT_TRUE(CleanAndAnswer(m_page, &box));
    EXPECT_EQ(L"kxcore.exe running", box.text);
    EXPECT_FALSE(box.hasIcon);
    for (const std::wstring& key : {kCore, kRunlot, kQueueDesk})
      EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, key)) << key.c_str();
    for (int id : {IDC_CORE_SETTINGS, IDC_RUNLOT_SETTINGS, IDC_QUEUEDESK_SETTINGS})
      EXPECT_TRUE(IsChecked(Box(id))) << "box " << id << " lost its tick";
  }
  // kxcore.exe has ended: the same ticks now clean.
  ShownBox box;
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_CLEANED), box.text);
  for (const std::wstring& key : {kCore, kRunlot, kQueueDesk})
    EXPECT_FALSE(kxtest::RegKeyExists(HKEY_CURRENT_USER, key)) << key.c_str();
  ExpectNeighboursKept();
}
