// The About box on the stand-in resource library and its failure variants.

#include <gtest/gtest.h>

#include <string>

#include "AboutDlg.h"
#include "DialogTestSupport.h"
#include "resource.h"

using namespace kxtest;

namespace {

struct Shown {
  int count = 0;
  std::wstring caption;
  std::wstring text;
};

// Runs the box; the watch reads what it shows and closes it.
Shown RunAboutBox(INT_PTR* pResult = nullptr) {
  Shown shown;
  // The watch runs after the dialog has handled WM_INITDIALOG, so the texts read here are those
  // the box has set for itself.
  DialogWatch watch([&](HWND hDlg) {
    ++shown.count;
    shown.caption = WindowText(hDlg);
    shown.text = WindowText(GetDlgItem(hDlg, IDC_VERSION));
    // Posted, not sent: the hook is still inside the dialog's start-up, and the modal loop picks
    // the message up once it runs.
    PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  CAboutDlg dlg;
  INT_PTR result = dlg.DoModal();
  if (pResult) *pResult = result;
  return shown;
}

TEST(AboutDlgTest, ShowsTitleEditionAndVersion) {
  ResourceLibrary res;
  ASSERT_TRUE(res.IsLoaded());
  // An empty title would let the comparison below pass on the suffix alone.
  ASSERT_FALSE(res.String(IDS_PRODUCT_TITLE).empty());
  AppEnvironment env;
  const struct {
    int version;
    const wchar_t* suffix;
  } cases[] = {{8, L" ZR4 [8]"}, {-1, L" ZR4 [-1]"}, {0, L" ZR4 [0]"}};
  for (const auto& c : cases) {
    // Replaces the 8 that AppEnvironment set; its destructor puts back the value from before the
    // test.
    theApp.m_nProductVersion = c.version;
    INT_PTR result = 0;
    Shown shown = RunAboutBox(&result);
    EXPECT_EQ(IDOK, result);
    ASSERT_EQ(1, shown.count);
    EXPECT_EQ(res.String(IDS_PRODUCT_TITLE) + c.suffix, shown.text);
    EXPECT_EQ(res.String(IDS_ABOUT_CAPTION), shown.caption);
  }
}

TEST(AboutDlgTest, EachOpeningShowsTheSameTexts) {
  ResourceLibrary res;
  AppEnvironment env;
  Shown first = RunAboutBox();
  Shown second = RunAboutBox();
  // Without the counts, two runs that opened no dialog would compare equal, both with empty texts.
  ASSERT_EQ(1, first.count);
  ASSERT_EQ(1, second.count);
  EXPECT_EQ(first.text, second.text);
  EXPECT_EQ(first.caption, second.caption);
}

TEST(AboutDlgTest, MissingStringsLeaveThePreviousText) {
  AppEnvironment env;
  {
    // Each variant has its own block, so the first library is released before the second becomes
    // the resource source.
    ResourceLibrary res(L"no-title");
    ASSERT_TRUE(res.IsLoaded());
    Shown shown = RunAboutBox();
    // The title contributes nothing, which leaves the edition and the version 8 from
    // AppEnvironment.
    EXPECT_EQ(L" ZR4 [8]", shown.text);
  }
  {
    ResourceLibrary res(L"no-labels");  // lacks the caption, IDS_ABOUT_CAPTION
    ASSERT_TRUE(res.IsLoaded());
    Shown shown = RunAboutBox();
    EXPECT_EQ(res.String(IDS_PRODUCT_TITLE) + L" ZR4 [8]", shown.text);
    // With no caption string to load, the caption comes out as the version text.
    EXPECT_EQ(shown.text, shown.caption);
  }
}

TEST(AboutDlgTest, MissingTemplateOpensNothing) {
  ResourceLibrary res(L"no-about");
  ASSERT_TRUE(res.IsLoaded());
  AppEnvironment env;
  MessageBoxRecorder boxes;
  INT_PTR result = 0;
  Shown shown = RunAboutBox(&result);
  // DoModal gives -1 when the dialog cannot be created; the 0 set beforehand shows that the value
  // came from the call.
  EXPECT_EQ(-1, result);
  // A count of 0 means that no dialog reached WM_INITDIALOG, and the recorder shows that no
  // message box took its place.
  EXPECT_EQ(0, shown.count);
  EXPECT_TRUE(boxes.calls.empty());
}

}  // namespace
