// The main dialog of the staged utility as it shows: title, tabs, pages and
// their texts, tab switching, the About box and closing.

#include "ProductProfileTest.h"
#include "RemoteUi.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>

using namespace kxe2e;

namespace {

RECT WindowRect(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return r;
}

}  // namespace

class MainDialogTest : public ProductProfileTest {
 protected:
  void SetUp() override {
    ProductProfileTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StartUtility());
  }
};

TEST_F(MainDialogTest, TitleAndButtonNameProductEditionAndVersion) {
  // kxcore.exe of major version 28 beside the utility: product version 8.
  ASSERT_FALSE(String(IDS_PRODUCT_TITLE).empty());
  EXPECT_EQ(String(IDS_PRODUCT_TITLE) + L" ZR4 [8] (x64)", WindowText(m_utility.Main()));
  EXPECT_EQ(String(IDS_CLOSE), WindowText(GetDlgItem(m_utility.Main(), IDOK)));
}

TEST_F(MainDialogTest, SettingsTabShowsFirstWithBothPagesAtOnePoint) {
  HWND tab = m_utility.Tab();
  ASSERT_EQ(2, TabCount(tab));
  EXPECT_EQ(0, TabSelection(tab));
  EXPECT_EQ(String(IDS_TAB_SETTINGS), TabText(m_utility.Process().Handle(), tab, 0));
  EXPECT_EQ(String(IDS_TAB_FILES), TabText(m_utility.Process().Handle(), tab, 1));

  HWND settings = m_utility.SettingsPage();
  HWND files = m_utility.FilePage();
  ASSERT_NE(nullptr, settings);
  ASSERT_NE(nullptr, files);
  EXPECT_TRUE(IsWindowVisible(settings));
  EXPECT_FALSE(IsWindowVisible(files));
  // Both pages lie inside the tab's display area, at the same top left corner.
  const RECT rs = WindowRect(settings), rf = WindowRect(files), rt = WindowRect(tab);
  EXPECT_EQ(rs.left, rf.left);
  EXPECT_EQ(rs.top, rf.top);
  EXPECT_GT(rs.top, rt.top) << "the page covers the tab items";
  EXPECT_LE(rs.bottom, rt.bottom);
}

TEST_F(MainDialogTest, PagesCarryTheirTextsAndLabels) {
  HWND settings = m_utility.SettingsPage();
  ASSERT_NE(nullptr, settings);
  struct Control {
    int id;
    std::wstring text;
  };
  const Control settingsControls[] = {
      {IDC_CLEAN, String(IDS_CLEAN)},
      {IDC_CLEAN_INFO, String(IDS_CLEAN_INFO)},
      {IDC_CORE_SETTINGS, L"KARVEX ZR4"},
      {IDC_RUNLOT_SETTINGS, L"Runlot ZR4"},
      {IDC_QUEUEDESK_SETTINGS, L"QueueDesk ZR4"},
  };
  for (const Control& c : settingsControls) {
    HWND control = GetDlgItem(settings, c.id);
    EXPECT_EQ(c.text, WindowText(control)) << "settings control " << c.id;
    EXPECT_TRUE(IsWindowVisible(control)) << "settings control " << c.id;
  }

  ASSERT_TRUE(m_utility.SelectTab(1));
  HWND files = m_utility.FilePage();
  const Control fileControls[] = {
      {IDC_CLEAN, String(IDS_CLEAN)},
      {IDC_KEEP_FILE, String(IDS_KEEP_FILE)},
      {IDC_MOF_FILES, String(IDS_MOF_FILES)},
  };
  for (const Control& c : fileControls) {
    HWND control = GetDlgItem(files, c.id);
    EXPECT_EQ(c.text, WindowText(control)) << "file control " << c.id;
    EXPECT_TRUE(IsWindowVisible(control)) << "file control " << c.id;
  }
  for (int id : {IDC_HIDDEN1, IDC_HIDDEN2}) {
    HWND control = GetDlgItem(files, id);
    ASSERT_NE(nullptr, control) << id;
    EXPECT_FALSE(IsWindowVisible(control)) << "file control " << id;
    EXPECT_FALSE(IsChecked(control)) << "file control " << id;
  }
}

TEST_F(MainDialogTest, TabSelectionSwitchesPagesBothWays) {
  HWND settings = m_utility.SettingsPage();
  HWND files = m_utility.FilePage();
  ASSERT_TRUE(m_utility.SelectTab(1));
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(files) && !IsWindowVisible(settings); }))
      << "the file tab does not show the file page alone";
  ASSERT_TRUE(m_utility.SelectTab(0));
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(settings) && !IsWindowVisible(files); }))
      << "the settings tab does not show the settings page alone";
}

TEST_F(MainDialogTest, SystemMenuAboutOpensAboutBox) {
  // The About item's command; the low four bits are the system's own.
  for (WPARAM command : {WPARAM{IDM_ABOUTBOX}, WPARAM{IDM_ABOUTBOX | 0x3}}) {
    PostMessageW(m_utility.Main(), WM_SYSCOMMAND, command, 0);
    ShownBox about;
    ASSERT_TRUE(m_utility.WaitForBox(&about)) << "no About box for " << command;
    EXPECT_EQ(String(IDS_ABOUT_CAPTION), WindowText(about.window));
    EXPECT_EQ(String(IDS_PRODUCT_TITLE) + L" ZR4 [8]",
              WindowText(GetDlgItem(about.window, IDC_VERSION)));
    ASSERT_TRUE(Answer(about));
  }
  EXPECT_TRUE(IsWindowVisible(m_utility.Main()));
  EXPECT_FALSE(m_utility.Process().HasEnded());
}

TEST_F(MainDialogTest, OkButtonEndsTheProgram) {
  ASSERT_TRUE(PostClick(m_utility.Main(), IDOK));
  EXPECT_TRUE(m_utility.Process().WaitForExit(kWaitMs)) << "still running after OK";
}
