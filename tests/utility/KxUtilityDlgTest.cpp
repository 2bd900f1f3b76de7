// The main dialog on the stand-in resource library and its failure variants:
// title, icons, system menu, tabs and pages, the About command, and the
// placement arithmetic.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "KxUtilityDlg.h"
#include "resource.h"

#include <uxtheme.h>

using namespace kxtest;

namespace {

RECT ClientRectOf(HWND hWnd, HWND hParent) {
  RECT rc = {};
  GetWindowRect(hWnd, &rc);
  MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

std::wstring TabText(HWND hTab, int nItem) {
  WCHAR sz[256] = L"";
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = sz;
  item.cchTextMax = ARRAYSIZE(sz);
  SendMessageW(hTab, TCM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
  return sz;
}

// The access key of a control's text (the character after a single '&',
// lowered), or 0 when it has none.
wchar_t AccessKey(const std::wstring& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') return static_cast<wchar_t>(towlower(text[i + 1]));
    ++i;  // "&&" is a plain '&'
  }
  return 0;
}

// The visible controls of hDlg and of its visible pages that have an access
// key, by key: a key reached by two controls is a clash.
std::multimap<wchar_t, int> AccessKeysShown(HWND hDlg) {
  std::multimap<wchar_t, int> keys;
  EnumChildWindows(
      hDlg,
      [](HWND h, LPARAM lParam) -> BOOL {
        WCHAR cls[32] = L"";
        GetClassNameW(h, cls, ARRAYSIZE(cls));
        const bool bNoPrefix =
            _wcsicmp(cls, L"Static") == 0 && (GetWindowLongW(h, GWL_STYLE) & SS_NOPREFIX);
        const wchar_t key = AccessKey(WindowText(h));
        if (key && !bNoPrefix && IsWindowVisible(h))
          reinterpret_cast<std::multimap<wchar_t, int>*>(lParam)->emplace(key, GetDlgCtrlID(h));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&keys));
  return keys;
}

// What a click on tab nItem does: the selection changes, then the tab control
// tells its dialog. The notification's result.
LRESULT SelectTab(HWND hDlg, int nItem) {
  HWND hTab = GetDlgItem(hDlg, IDC_TAB);
  SendMessageW(hTab, TCM_SETCURSEL, static_cast<WPARAM>(nItem), 0);
  NMHDR nmhdr = {hTab, static_cast<UINT_PTR>(IDC_TAB), static_cast<UINT>(TCN_SELCHANGE)};
  SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, -7);
  SendMessageW(hDlg, WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&nmhdr));
  return GetWindowLongPtrW(hDlg, DWLP_MSGRESULT);
}

// The main dialog made the way DoModal makes it, but modeless, so that the
// test can look at it between messages.
class KxUtilityDlgTest : public ::testing::Test {
 protected:
  explicit KxUtilityDlgTest(const wchar_t* variant = L"") : m_res(variant) {}

  void SetUp() override {
    ASSERT_TRUE(m_res.IsLoaded()) << "kxures.dll variant not built";
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
  }

  HWND Open() {
    m_pDlg = std::make_unique<CKxUtilityDlg>();
    theApp.m_pMainWnd = m_pDlg.get();
    EXPECT_TRUE(m_pDlg->Create(CKxUtilityDlg::IDD));
    return m_pDlg->m_hWnd;
  }

  ResourceLibrary m_res;
  MessageBoxRecorder m_boxes;
  AppEnvironment m_env;
  std::unique_ptr<CKxUtilityDlg> m_pDlg;
};

TEST_F(KxUtilityDlgTest, TitleButtonIconsAndAboutItem) {
  const struct {
    int version;
    const wchar_t* suffix;
  } cases[] = {{8, L" ZR4 [8] (x64)"}, {-1, L" ZR4 [-1] (x64)"}};
  for (const auto& c : cases) {
    theApp.m_nProductVersion = c.version;
    HWND hDlg = Open();
    EXPECT_EQ(m_res.String(IDS_PRODUCT_TITLE) + c.suffix, WindowText(hDlg));
    EXPECT_EQ(m_res.String(IDS_CLOSE), WindowText(GetDlgItem(hDlg, IDOK)));

    ASSERT_NE(nullptr, m_pDlg->m_hIcon);
    EXPECT_EQ(reinterpret_cast<LRESULT>(m_pDlg->m_hIcon),
              SendMessageW(hDlg, WM_GETICON, ICON_BIG, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(m_pDlg->m_hIcon),
              SendMessageW(hDlg, WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(m_pDlg->m_hIcon),
              SendMessageW(hDlg, WM_QUERYDRAGICON, 0, 0));

    // A separator, then the About item, at the end of the system menu.
    HMENU hMenu = GetSystemMenu(hDlg, FALSE);
    const int n = GetMenuItemCount(hMenu);
    ASSERT_GE(n, 2);
    EXPECT_EQ(static_cast<UINT>(MF_SEPARATOR),
              GetMenuState(hMenu, n - 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(static_cast<UINT>(IDM_ABOUTBOX), GetMenuItemID(hMenu, n - 1));
    WCHAR sz[256] = L"";
    GetMenuStringW(hMenu, n - 1, sz, ARRAYSIZE(sz), MF_BYPOSITION);
    EXPECT_EQ(m_res.String(IDS_ABOUTBOX), sz);
  }
}

TEST_F(KxUtilityDlgTest, TwoTabsWithTheSettingsPageShownAndBothAtOnePoint) {
  HWND hDlg = Open();
  HWND hTab = GetDlgItem(hDlg, IDC_TAB);
  ASSERT_EQ(2, TabCtrl_GetItemCount(hTab));
  EXPECT_EQ(m_res.String(IDS_TAB_SETTINGS), TabText(hTab, 0));
  EXPECT_EQ(m_res.String(IDS_TAB_FILES), TabText(hTab, 1));
  EXPECT_EQ(0, TabCtrl_GetCurSel(hTab));
  ASSERT_EQ(2, m_pDlg->m_pageIds.GetSize());
  EXPECT_EQ(IDD_CLEAN_PAGE, m_pDlg->m_pageIds[0]);
  EXPECT_EQ(IDD_FILE_CLEAN_PAGE, m_pDlg->m_pageIds[1]);

  HWND hSettings = m_pDlg->m_cleanPage.m_hWnd;
  HWND hFiles = m_pDlg->m_fileCleanPage.m_hWnd;
  ASSERT_NE(nullptr, hSettings);
  ASSERT_NE(nullptr, hFiles);
  EXPECT_EQ(hDlg, GetParent(hSettings));
  EXPECT_EQ(hDlg, GetParent(hFiles));
  EXPECT_TRUE(IsWindowVisible(hSettings));
  EXPECT_FALSE(IsWindowVisible(hFiles));

  // Centred across the display area (from the settings page's width) and
  // flush with its top; the file page at the same point.
  RECT rcDisplay = ClientRectOf(hTab, hDlg);
  SendMessageW(hTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rcDisplay));
  const RECT rcSettings = ClientRectOf(hSettings, hDlg);
  const RECT rcFiles = ClientRectOf(hFiles, hDlg);
  EXPECT_EQ(rcDisplay.top, rcSettings.top);
  const int nLeftGap = rcSettings.left - rcDisplay.left;
  const int nRightGap = rcDisplay.right - rcSettings.right;
  EXPECT_GE(nLeftGap, 0);
  EXPECT_LE(nRightGap - nLeftGap, 1);
  EXPECT_GE(nRightGap - nLeftGap, 0);
  EXPECT_EQ(rcSettings.left, rcFiles.left);
  EXPECT_EQ(rcSettings.top, rcFiles.top);
  // The templates have one size, so the file page is centred as well.
  EXPECT_EQ(rcSettings.right, rcFiles.right);
  EXPECT_EQ(rcSettings.bottom, rcFiles.bottom);

  // Placed at the top of the dialog's children: a page below the tab control
  // in the Z order would be painted over by it.
  int nSettings = -1, nFiles = -1, nTabZ = -1, n = 0;
  for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT), ++n) {
    if (h == hSettings) nSettings = n;
    if (h == hFiles) nFiles = n;
    if (h == hTab) nTabZ = n;
  }
  ASSERT_GE(nTabZ, 0);
  EXPECT_LT(nSettings, nTabZ);
  EXPECT_LT(nFiles, nTabZ);

  // The dialog's background under the pages follows the tab's theme.
  EXPECT_TRUE(IsThemeDialogTextureEnabled(hDlg));

  // Tab switching, and back.
  EXPECT_EQ(0, SelectTab(hDlg, 1));
  EXPECT_FALSE(IsWindowVisible(hSettings));
  EXPECT_TRUE(IsWindowVisible(hFiles));
  EXPECT_EQ(0, SelectTab(hDlg, 0));
  EXPECT_TRUE(IsWindowVisible(hSettings));
  EXPECT_FALSE(IsWindowVisible(hFiles));
}

TEST_F(KxUtilityDlgTest, OpensCentredInTheWorkArea) {
  HWND hDlg = Open();
  MONITORINFO mi = {};
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hDlg, MONITOR_DEFAULTTOPRIMARY), &mi));
  RECT rc = {};
  GetWindowRect(hDlg, &rc);
  EXPECT_LE(std::abs((rc.left + rc.right) - (mi.rcWork.left + mi.rcWork.right)), 1);
  EXPECT_LE(std::abs((rc.top + rc.bottom) - (mi.rcWork.top + mi.rcWork.bottom)), 1);
}

// On each tab the keyboard reaches every control with an access key by its
// own key: the pages' controls and the dialog's share one keyboard.
TEST_F(KxUtilityDlgTest, AccessKeysAreDistinctOnEachTab) {
  HWND hDlg = Open();
  for (int nTab : {0, 1}) {
    SelectTab(hDlg, nTab);
    const auto keys = AccessKeysShown(hDlg);
    EXPECT_EQ(1u, keys.count(AccessKey(m_res.String(IDS_CLEAN)))) << "clean button, tab " << nTab;
    for (auto it = keys.begin(); it != keys.end(); it = keys.upper_bound(it->first))
      EXPECT_EQ(1u, keys.count(it->first))
          << "key '" << static_cast<char>(it->first) << "' on tab " << nTab;
  }
}

TEST_F(KxUtilityDlgTest, WithoutTheEnvironmentTheFilePageHasNoTab) {
  theApp.m_bEnvLoaded = FALSE;
  HWND hDlg = Open();
  HWND hTab = GetDlgItem(hDlg, IDC_TAB);
  EXPECT_EQ(1, TabCtrl_GetItemCount(hTab));
  ASSERT_EQ(1, m_pDlg->m_pageIds.GetSize());
  HWND hFiles = m_pDlg->m_fileCleanPage.m_hWnd;
  ASSERT_NE(nullptr, hFiles) << "the file page exists all the same";
  EXPECT_FALSE(IsWindowVisible(hFiles));
  // Never placed: it stays where the template put it, at the dialog's origin.
  const RECT rcFiles = ClientRectOf(hFiles, hDlg);
  EXPECT_EQ(0, rcFiles.left);
  EXPECT_EQ(0, rcFiles.top);
  // A selection outside the tabs changes nothing.
  EXPECT_EQ(0, SelectTab(hDlg, 1));
  EXPECT_TRUE(IsWindowVisible(m_pDlg->m_cleanPage.m_hWnd));
  EXPECT_FALSE(IsWindowVisible(hFiles));
}

TEST_F(KxUtilityDlgTest, AboutCommandsOpenTheAboutBoxOwnedByTheMainDialog) {
  HWND hDlg = Open();
  const struct {
    UINT command;
    bool opensAbout;
  } cases[] = {{IDM_ABOUTBOX, true}, {IDM_ABOUTBOX | 0x3, true}, {0xF060, false}, {0xF020, false}};
  for (const auto& c : cases) {
    int opened = 0;
    std::wstring text;
    HWND hOwner = nullptr;
    {
      DialogWatch watch([&](HWND hAbout) {
        ++opened;
        text = WindowText(GetDlgItem(hAbout, IDC_VERSION));
        hOwner = GetWindow(hAbout, GW_OWNER);
        PostMessageW(hAbout, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      });
      SendMessageW(hDlg, WM_SYSCOMMAND, c.command, 0);
    }
    EXPECT_EQ(c.opensAbout ? 1 : 0, opened) << std::hex << c.command;
    if (c.opensAbout) {
      EXPECT_EQ(m_res.String(IDS_PRODUCT_TITLE) + L" ZR4 [8]", text);
      EXPECT_EQ(hDlg, hOwner);
    }
    if (c.command == 0xF020) ShowWindow(hDlg, SW_RESTORE);  // minimised by default handling
  }
}

TEST_F(KxUtilityDlgTest, PagePlacementHalvesTowardZero) {
  const RECT rcDisplay = {10, 20, 110, 220};  // 100 wide
  const struct {
    int pageWidth;
    LONG x;
  } cases[] = {
      {93, 13},   // 7 narrower: +3
      {107, 7},   // 7 wider: -3, not -4
      {100, 10},  // as wide
      {101, 10},  // 1 wider: -0.5 becomes 0
      {99, 10},   // 1 narrower: +0.5 becomes 0
  };
  for (const auto& c : cases) {
    const RECT rcPage = {50, 60, 50 + c.pageWidth, 90};
    const POINT pt = CKxUtilityDlg::PagePosition(rcDisplay, rcPage);
    EXPECT_EQ(c.x, pt.x) << c.pageWidth;
    EXPECT_EQ(20, pt.y) << c.pageWidth;
  }
}

TEST_F(KxUtilityDlgTest, MinimisedIconPositionHalvesTowardZero) {
  const struct {
    RECT client;
    int cx, cy;
    LONG x, y;
  } cases[] = {
      {{0, 0, 35, 34}, 32, 32, 2, 1},    // 3 and 2 wider than the icon
      {{0, 0, 32, 32}, 32, 32, 0, 0},    // as large
      {{0, 0, 28, 30}, 32, 32, -1, 0},   // -3 and -1: (-3+1)/2 = -1, (-1+1)/2 = 0
      {{0, 0, 26, 26}, 32, 32, -2, -2},  // -5: -2, not -3
      {{5, 5, 45, 45}, 32, 32, 4, 4},    // only the extent counts
  };
  for (const auto& c : cases) {
    const POINT pt = CKxUtilityDlg::IconPosition(c.client, c.cx, c.cy);
    EXPECT_EQ(c.x, pt.x) << c.client.right;
    EXPECT_EQ(c.y, pt.y) << c.client.bottom;
  }
}

TEST_F(KxUtilityDlgTest, MinimisedDialogPaintsAndStaysUsable) {
  HWND hDlg = Open();
  ShowWindow(hDlg, SW_MINIMIZE);
  InvalidateRect(hDlg, nullptr, TRUE);
  UpdateWindow(hDlg);
  EXPECT_TRUE(IsIconic(hDlg));
  EXPECT_FALSE(GetUpdateRect(hDlg, nullptr, FALSE)) << "the paint handler validated the window";
  ShowWindow(hDlg, SW_RESTORE);
  EXPECT_TRUE(IsWindowVisible(m_pDlg->m_cleanPage.m_hWnd));
}

// The real modal run, as start-up does it: the close box ends it with
// IDCANCEL, the button with IDOK, and no About box comes up for either.
TEST_F(KxUtilityDlgTest, ModalRunEndsByTheCloseBoxOrTheButton) {
  const struct {
    UINT message;
    WPARAM wParam;
    INT_PTR result;
  } cases[] = {{WM_SYSCOMMAND, SC_CLOSE, IDCANCEL},
               {WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), IDOK}};
  for (const auto& c : cases) {
    int abouts = 0;
    std::wstring title;
    DialogWatch watch([&](HWND hDlg) {
      if (GetDlgItem(hDlg, IDC_TAB)) {  // the main dialog, not a page or an About box
        title = WindowText(hDlg);
        PostMessageW(hDlg, c.message, c.wParam, 0);
      } else if (GetDlgItem(hDlg, IDC_VERSION)) {
        ++abouts;
        PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      }
    });
    CKxUtilityDlg dlg;
    theApp.m_pMainWnd = &dlg;
    EXPECT_EQ(c.result, dlg.DoModal());
    EXPECT_EQ(m_res.String(IDS_PRODUCT_TITLE) + L" ZR4 [8] (x64)", title);
    EXPECT_EQ(0, abouts);
    EXPECT_EQ(nullptr, theApp.m_pMainWnd) << "the main window pointer goes with the window";
  }
}

// ---------------------------------------------------------------------------
// Failure variants of the resource library

class KxUtilityDlgNoFilePageTest : public KxUtilityDlgTest {
 protected:
  KxUtilityDlgNoFilePageTest() : KxUtilityDlgTest(L"no-filepage") {}
};

TEST_F(KxUtilityDlgNoFilePageTest, FailedPageLeavesAnEmptyTabControl) {
  HWND hDlg = Open();
  HWND hTab = GetDlgItem(hDlg, IDC_TAB);
  EXPECT_EQ(0, TabCtrl_GetItemCount(hTab));
  EXPECT_EQ(0, m_pDlg->m_pageIds.GetSize());
  EXPECT_EQ(nullptr, m_pDlg->m_fileCleanPage.m_hWnd);
  ASSERT_NE(nullptr, m_pDlg->m_cleanPage.m_hWnd);
  EXPECT_FALSE(IsWindowVisible(m_pDlg->m_cleanPage.m_hWnd));
  // The rest of the dialog is as usual.
  EXPECT_EQ(m_res.String(IDS_PRODUCT_TITLE) + L" ZR4 [8] (x64)", WindowText(hDlg));
  EXPECT_EQ(m_res.String(IDS_CLOSE), WindowText(GetDlgItem(hDlg, IDOK)));
  EXPECT_NE(0xFFFFFFFFu, GetMenuState(GetSystemMenu(hDlg, FALSE), IDM_ABOUTBOX, MF_BYCOMMAND));
  EXPECT_EQ(0, SelectTab(hDlg, 0));
  EXPECT_FALSE(IsWindowVisible(m_pDlg->m_cleanPage.m_hWnd));
}

class KxUtilityDlgNoTitleTest : public KxUtilityDlgTest {
 protected:
  KxUtilityDlgNoTitleTest() : KxUtilityDlgTest(L"no-title") {}
};

TEST_F(KxUtilityDlgNoTitleTest, TitleBeginsWithTheBlank) {
  HWND hDlg = Open();
  EXPECT_EQ(L" ZR4 [8] (x64)", WindowText(hDlg));
  EXPECT_EQ(m_res.String(IDS_CLOSE), WindowText(GetDlgItem(hDlg, IDOK)));
}

class KxUtilityDlgNoLabelsTest : public KxUtilityDlgTest {
 protected:
  KxUtilityDlgNoLabelsTest() : KxUtilityDlgTest(L"no-labels") {}
};

TEST_F(KxUtilityDlgNoLabelsTest, MissingStringsLeaveThePreviousText) {
  HWND hDlg = Open();
  const std::wstring title = WindowText(hDlg);
  EXPECT_EQ(m_res.String(IDS_PRODUCT_TITLE) + L" ZR4 [8] (x64)", title);
  EXPECT_EQ(title, WindowText(GetDlgItem(hDlg, IDOK)))
      << "no IDS_CLOSE: the button keeps the title";
  HWND hTab = GetDlgItem(hDlg, IDC_TAB);
  ASSERT_EQ(2, TabCtrl_GetItemCount(hTab));
  EXPECT_EQ(m_res.String(IDS_TAB_SETTINGS), TabText(hTab, 1))
      << "no IDS_TAB_FILES: the settings tab's label";
  // No IDS_ABOUTBOX: neither the item nor its separator.
  HMENU hMenu = GetSystemMenu(hDlg, FALSE);
  EXPECT_EQ(0xFFFFFFFFu, GetMenuState(hMenu, IDM_ABOUTBOX, MF_BYCOMMAND));
  const int n = GetMenuItemCount(hMenu);
  ASSERT_GT(n, 0);
  EXPECT_EQ(0u, GetMenuState(hMenu, n - 1, MF_BYPOSITION) & MF_SEPARATOR);
}

class KxUtilityDlgNoIconTest : public KxUtilityDlgTest {
 protected:
  KxUtilityDlgNoIconTest() : KxUtilityDlgTest(L"no-icon") {}
};

TEST_F(KxUtilityDlgNoIconTest, MissingIconIsPassedOnAsNull) {
  HWND hDlg = Open();
  EXPECT_EQ(nullptr, m_pDlg->m_hIcon);
  EXPECT_EQ(0, SendMessageW(hDlg, WM_GETICON, ICON_BIG, 0));
  EXPECT_EQ(0, SendMessageW(hDlg, WM_GETICON, ICON_SMALL, 0));
  EXPECT_EQ(m_res.String(IDS_PRODUCT_TITLE) + L" ZR4 [8] (x64)", WindowText(hDlg));
  ShowWindow(hDlg, SW_MINIMIZE);
  UpdateWindow(hDlg);  // draws no icon, and does not fail
  EXPECT_TRUE(IsWindow(hDlg));
}

class KxUtilityDlgNoAboutTest : public KxUtilityDlgTest {
 protected:
  KxUtilityDlgNoAboutTest() : KxUtilityDlgTest(L"no-about") {}
};

TEST_F(KxUtilityDlgNoAboutTest, AboutCommandWithoutTemplateDoesNothing) {
  HWND hDlg = Open();
  int opened = 0;
  {
    DialogWatch watch([&](HWND) { ++opened; });
    SendMessageW(hDlg, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  }
  EXPECT_EQ(0, opened);
  EXPECT_TRUE(m_boxes.calls.empty());
  EXPECT_TRUE(IsWindowVisible(hDlg));
  EXPECT_EQ(0, SelectTab(hDlg, 1));
  EXPECT_TRUE(IsWindowVisible(m_pDlg->m_fileCleanPage.m_hWnd));
}

// ---------------------------------------------------------------------------
// Minimised painting

void FillSolid(HDC hdc, const RECT& rc, COLORREF color) {
  HBRUSH hBrush = CreateSolidBrush(color);
  FillRect(hdc, &rc, hBrush);
  DeleteObject(hBrush);
}

// A 32-bit bitmap in a memory DC, to draw or copy a picture into and read its
// pixels back.
class Picture {
 public:
  Picture(int cx, int cy) : m_hdc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;  // top row first
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    m_hBitmap = CreateDIBSection(m_hdc, &bmi, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
    m_hOld = SelectObject(m_hdc, m_hBitmap);
    m_nPixels = static_cast<size_t>(cx) * cy;
  }
  ~Picture() {
    SelectObject(m_hdc, m_hOld);
    DeleteObject(m_hBitmap);
    DeleteDC(m_hdc);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  HDC Dc() const { return m_hdc; }
  // Each pixel as 0x00RRGGBB, top row first.
  std::vector<DWORD> Pixels() const {
    GdiFlush();
    const DWORD* p = static_cast<const DWORD*>(m_pBits);
    std::vector<DWORD> pixels(p, p + m_nPixels);
    for (DWORD& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
  }

 private:
  HDC m_hdc;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOld = nullptr;
  void* m_pBits = nullptr;
  size_t m_nPixels = 0;
};

// Stands in front of hWnd's procedure while the object lives and answers
// WM_ICONERASEBKGND by filling the client area, through the DC that the
// message brings, with kErased.
class IconEraseHandler {
 public:
  static constexpr COLORREF kErased = RGB(0, 128, 0);

  explicit IconEraseHandler(HWND hWnd) : m_hWnd(hWnd) {
    Current() = this;
    m_pfnPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~IconEraseHandler() {
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnPrevious));
    Current() = nullptr;
  }
  IconEraseHandler(const IconEraseHandler&) = delete;
  IconEraseHandler& operator=(const IconEraseHandler&) = delete;

  int calls = 0;
  POINT origin = {};  // of the DC that the last call brought, on the screen

 private:
  static IconEraseHandler*& Current() {
    static IconEraseHandler* pCurrent = nullptr;
    return pCurrent;
  }
  static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    IconEraseHandler* pThis = Current();
    if (message == WM_ICONERASEBKGND) {
      ++pThis->calls;
      GetDCOrgEx(reinterpret_cast<HDC>(wParam), &pThis->origin);
      RECT rc = {};
      GetClientRect(hWnd, &rc);
      FillSolid(reinterpret_cast<HDC>(wParam), rc, kErased);
      return TRUE;
    }
    return CallWindowProcW(pThis->m_pfnPrevious, hWnd, message, wParam, lParam);
  }

  HWND m_hWnd;
  WNDPROC m_pfnPrevious = nullptr;
};

// Minimised, a window here has an empty client area, so nothing drawn into
// it could be seen. The style bit alone makes the dialog iconic while it
// keeps its size; its children are hidden, as minimising hides them. The
// paint handler's picture is then in the window: the icon at the centre of
// the client area, over what the WM_ICONERASEBKGND handler laid.
TEST_F(KxUtilityDlgTest, MinimisedDialogDrawsItsIconCentredOnTheErasedBackground) {
  HWND hDlg = Open();
  ASSERT_NE(nullptr, m_pDlg->m_hIcon);
  for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) ShowWindow(h, SW_HIDE);
  SetWindowLongW(hDlg, GWL_STYLE, GetWindowLongW(hDlg, GWL_STYLE) | WS_MINIMIZE);
  ASSERT_TRUE(IsIconic(hDlg));
  RECT rcClient = {};
  GetClientRect(hDlg, &rcClient);
  const int cxIcon = GetSystemMetrics(SM_CXICON), cyIcon = GetSystemMetrics(SM_CYICON);
  ASSERT_GT(rcClient.right, cxIcon + 10);
  ASSERT_GT(rcClient.bottom, cyIcon + 10);

  // Neither the erasing nor the icon draws this colour.
  RECT rcWindow = {};
  GetWindowRect(hDlg, &rcWindow);
  HDC hdc = GetWindowDC(hDlg);
  FillSolid(hdc, {0, 0, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top},
            RGB(255, 0, 255));
  ReleaseDC(hDlg, hdc);
  POINT origin = {};
  {
    IconEraseHandler erase(hDlg);
    InvalidateRect(hDlg, nullptr, FALSE);
    SendMessageW(hDlg, WM_PAINT, 0, 0);
    ASSERT_EQ(1, erase.calls) << "the paint handler took the iconic window for a shown one";
    origin = erase.origin;
  }

  // The icon with a margin of erased background around it. Wine gives an
  // iconic window a paint DC that begins at the window, not at the client
  // area: the picture is read from where the DC that the erasing got begins.
  const int nMargin = 4;
  const int x = (rcClient.right - cxIcon + 1) / 2, y = (rcClient.bottom - cyIcon + 1) / 2;
  const int cx = cxIcon + 2 * nMargin, cy = cyIcon + 2 * nMargin;
  Picture shown(cx, cy);
  hdc = GetWindowDC(hDlg);
  BitBlt(shown.Dc(), 0, 0, cx, cy, hdc, origin.x - rcWindow.left + x - nMargin,
         origin.y - rcWindow.top + y - nMargin, SRCCOPY);
  ReleaseDC(hDlg, hdc);
  Picture expected(cx, cy);
  FillSolid(expected.Dc(), {0, 0, cx, cy}, IconEraseHandler::kErased);
  DrawIcon(expected.Dc(), nMargin, nMargin, m_pDlg->m_hIcon);

  const std::vector<DWORD> shownPixels = shown.Pixels(), expectedPixels = expected.Pixels();
  ASSERT_NE(expectedPixels[0], expectedPixels[static_cast<size_t>(nMargin) * cx + nMargin])
      << "the icon's corner is not told from the background";
  int nDiffer = 0, nFirst = 0;
  for (int i = 0; i < cx * cy; ++i)
    if (shownPixels[i] != expectedPixels[i] && nDiffer++ == 0) nFirst = i;
  EXPECT_EQ(0, nDiffer) << "pixels that differ, the first at x " << x - nMargin + nFirst % cx
                        << ", y " << y - nMargin + nFirst / cx << ": " << std::hex
                        << shownPixels[nFirst] << " instead of " << expectedPixels[nFirst];
}

}  // namespace
