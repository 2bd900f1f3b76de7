// Dialogs from the stand-in resource library: modal and modeless creation,
// dispatch through the message maps, the default processing, the handler
// guard, window tracking and the message-box hook.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Afx.h"
#include "MessageBoxRecorder.h"
#include "ResourceLibrary.h"
#include "resource.h"

namespace {

// A template number that kxures.dll lacks.
constexpr UINT kMissingTemplate = 4242;

// The program's application object: the owner rule of DoModal and the
// message boxes read its m_pMainWnd.
CWinApp g_app;

// A dialog whose behaviour the test supplies: what OnInitDialog does and what
// the commands kThrow and kSysCommandBase do.
class CTestDialog : public CDialog {
 public:
  enum { kThrow = 2001 };

  explicit CTestDialog(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent) {}

  std::function<void(CTestDialog&)> onInit;
  std::function<void()> onThrow;
  bool passSysCommandOn = true;
  CStatic m_text;
  int nExchanges = 0;

  using CDialog::EndDialog;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    ++nExchanges;
    if (GetDlgItem(IDC_VERSION)) DDX_Control(pDX, IDC_VERSION, m_text);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (onInit) onInit(*this);
    return TRUE;
  }
  void OnThrow() {
    if (onThrow) onThrow();
  }
  void OnSysCommand(UINT nID, LPARAM lParam) {
    if (passSysCommandOn) CDialog::OnSysCommand(nID, lParam);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_COMMAND(kThrow, OnThrow)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

class CDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_res.IsLoaded()) << "kxures.dll not built"; }
  void TearDown() override { g_app.m_pMainWnd = nullptr; }

  kxtest::ResourceLibrary m_res;
  kxtest::MessageBoxRecorder m_boxes;
};

void PostCommand(CWnd& wnd, WORD id) { wnd.PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }

TEST_F(CDialogTest, MissingTemplateMakesNoWindow) {
  CTestDialog dlg(kMissingTemplate);
  bool initialised = false;
  dlg.onInit = [&](CTestDialog&) { initialised = true; };
  EXPECT_EQ(-1, dlg.DoModal());

  CTestDialog page(kMissingTemplate);
  EXPECT_FALSE(page.Create(kMissingTemplate, nullptr));
  EXPECT_EQ(nullptr, page.m_hWnd);
  EXPECT_FALSE(initialised);
}

TEST_F(CDialogTest, ModalRunBindsControlsAndEndsWithTheResult) {
  CTestDialog dlg(IDD_ABOUTBOX);
  HWND hDlg = nullptr;
  HWND hText = nullptr;
  dlg.onInit = [&](CTestDialog& d) {
    hDlg = d.m_hWnd;
    hText = d.m_text.m_hWnd;
    EXPECT_EQ(&d, CWnd::FromHandlePermanent(hDlg));
    EXPECT_EQ(&d.m_text, d.GetDlgItem(IDC_VERSION));
    d.PostMessage(WM_APP);  // unmapped message: the dialog manager's
    d.EndDialog(1234);
  };
  EXPECT_EQ(1234, dlg.DoModal());
  ASSERT_NE(nullptr, hDlg);
  EXPECT_NE(nullptr, hText);
  EXPECT_EQ(1, dlg.nExchanges);
  // The window and its control are gone and nothing refers to them.
  EXPECT_EQ(nullptr, dlg.m_hWnd);
  EXPECT_EQ(nullptr, dlg.m_text.m_hWnd);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hDlg));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hText));
  EXPECT_TRUE(m_boxes.calls.empty());
}

TEST_F(CDialogTest, OkAndCancelEndTheDialogThePlatformsWay) {
  const struct {
    WORD command;
    INT_PTR result;
    int exchanges;  // OnOK reads the controls once more
  } cases[] = {{IDOK, IDOK, 2}, {IDCANCEL, IDCANCEL, 1}};
  for (const auto& c : cases) {
    CTestDialog dlg(IDD_ABOUTBOX);
    dlg.onInit = [&](CTestDialog& d) { PostCommand(d, c.command); };
    EXPECT_EQ(c.result, dlg.DoModal()) << c.command;
    EXPECT_EQ(c.exchanges, dlg.nExchanges) << c.command;
  }
}

TEST_F(CDialogTest, EscapingErrorsAreShownAndTheDialogGoesOn) {
  const CFileException fileError(CFileException::sharingViolation, ERROR_SHARING_VIOLATION,
                                 L"C:\\data\\keep.krvx");
  WCHAR szFileErrorText[512] = L"";
  ASSERT_TRUE(fileError.GetErrorMessage(szFileErrorText, ARRAYSIZE(szFileErrorText)));

  const struct {
    const char* name;
    std::function<void()> raise;
    std::wstring text;  // empty: any non-empty text
  } cases[] = {
      {"file exception", [&] { throw fileError; }, szFileErrorText},
      {"std::exception", [] { throw std::runtime_error("disk on fire"); }, L"disk on fire"},
      {"anything else", [] { throw 42; }, L""},
  };
  for (const auto& c : cases) {
    m_boxes.calls.clear();
    CTestDialog dlg(IDD_ABOUTBOX);
    dlg.onThrow = c.raise;
    dlg.onInit = [&](CTestDialog& d) {
      PostCommand(d, CTestDialog::kThrow);
      PostCommand(d, CTestDialog::kThrow);  // still handled after the first error
      PostCommand(d, IDOK);
    };
    EXPECT_EQ(IDOK, dlg.DoModal()) << c.name;
    ASSERT_EQ(2u, m_boxes.calls.size()) << c.name;
    for (const kxtest::MessageBoxCall& box : m_boxes.calls) {
      EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), box.type & MB_ICONMASK) << c.name;
      if (c.text.empty())
        EXPECT_FALSE(box.text.empty()) << c.name;
      else
        EXPECT_EQ(c.text, box.text) << c.name;
    }
  }
}

TEST_F(CDialogTest, ErrorInInitialisationLeavesAUsableDialog) {
  CTestDialog dlg(IDD_ABOUTBOX);
  dlg.onInit = [&](CTestDialog& d) {
    PostCommand(d, IDOK);
    throw std::runtime_error("init failed");
  };
  EXPECT_EQ(IDOK, dlg.DoModal());
  ASSERT_EQ(1u, m_boxes.calls.size());
  EXPECT_EQ(L"init failed", m_boxes.calls[0].text);
}

TEST_F(CDialogTest, BaseSystemCommandGetsTheDefaultProcessing) {
  // SC_CLOSE handled by default becomes WM_CLOSE and so IDCANCEL; a handler
  // that does not pass it on keeps the dialog open.
  const struct {
    bool passOn;
    INT_PTR result;
  } cases[] = {{true, IDCANCEL}, {false, IDOK}};
  for (const auto& c : cases) {
    CTestDialog dlg(IDD_ABOUTBOX);
    dlg.passSysCommandOn = c.passOn;
    dlg.onInit = [&](CTestDialog& d) {
      // WM_CLOSE posts IDCANCEL, ahead of the IDOK posted next.
      d.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
      PostCommand(d, IDOK);
    };
    EXPECT_EQ(c.result, dlg.DoModal()) << c.passOn;
  }
}

TEST_F(CDialogTest, OwnerIsTheParentElseTheMainWindow) {
  CTestDialog mainDlg(IDD_ABOUTBOX);
  HWND hMain = nullptr;
  HWND hOwnerOfChild = reinterpret_cast<HWND>(-1);
  HWND hOwnerOfExplicit = reinterpret_cast<HWND>(-1);
  HWND hOwnerOfOrphan = reinterpret_cast<HWND>(-1);
  g_app.m_pMainWnd = &mainDlg;
  mainDlg.onInit = [&](CTestDialog& d) {
    hMain = d.m_hWnd;
    CTestDialog child(IDD_ABOUTBOX);
    child.onInit = [&](CTestDialog& c) {
      hOwnerOfChild = GetWindow(c.m_hWnd, GW_OWNER);
      c.EndDialog(IDOK);
    };
    child.DoModal();

    CWnd other;
    other.Attach(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr));
    CTestDialog explicitChild(IDD_ABOUTBOX, &other);
    explicitChild.onInit = [&](CTestDialog& c) {
      hOwnerOfExplicit = GetWindow(c.m_hWnd, GW_OWNER);
      c.EndDialog(IDOK);
    };
    explicitChild.DoModal();
    d.EndDialog(IDOK);
  };
  EXPECT_EQ(IDOK, mainDlg.DoModal());
  EXPECT_EQ(hMain, hOwnerOfChild);
  EXPECT_NE(hMain, hOwnerOfExplicit);
  EXPECT_NE(nullptr, hOwnerOfExplicit);
  // The main window is gone: the platform forgot it, and a dialog has no owner.
  EXPECT_EQ(nullptr, g_app.m_pMainWnd);
  CTestDialog orphan(IDD_ABOUTBOX);
  orphan.onInit = [&](CTestDialog& c) {
    hOwnerOfOrphan = GetWindow(c.m_hWnd, GW_OWNER);
    c.EndDialog(IDOK);
  };
  orphan.DoModal();
  EXPECT_EQ(nullptr, hOwnerOfOrphan);
}

TEST_F(CDialogTest, MainWindowPointerDoesNotOutliveItsObject) {
  {
    CTestDialog neverShown(kMissingTemplate);
    g_app.m_pMainWnd = &neverShown;
    EXPECT_EQ(-1, neverShown.DoModal());
    EXPECT_EQ(&neverShown, g_app.m_pMainWnd);
  }
  EXPECT_EQ(nullptr, g_app.m_pMainWnd);
}

// A parent window for the modeless pages.
class CDialogPageTest : public CDialogTest {
 protected:
  void SetUp() override {
    CDialogTest::SetUp();
    ASSERT_TRUE(m_parent.Attach(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                                300, nullptr, nullptr, nullptr, nullptr)));
  }
  CWnd m_parent;
};

class CTestPage : public CDialog {
 public:
  CButton m_check;
  CStatic m_text;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_CORE_SETTINGS, m_check);
    DDX_Control(pDX, IDC_CLEAN_INFO, m_text);
  }
};

TEST_F(CDialogPageTest, ModelessChildIsHiddenAndItsWindowsAreTracked) {
  CTestPage page;
  ASSERT_TRUE(page.Create(IDD_CLEAN_PAGE, &m_parent));
  EXPECT_FALSE(page.Create(IDD_CLEAN_PAGE, &m_parent)) << "one window per object";
  EXPECT_EQ(m_parent.m_hWnd, GetParent(page.m_hWnd));
  EXPECT_FALSE(IsWindowVisible(page.m_hWnd));

  // Bound controls are the members; another control is a temporary object
  // that belongs to the map and never destroys its window.
  EXPECT_EQ(&page.m_check, page.GetDlgItem(IDC_CORE_SETTINGS));
  CWnd* pOther = page.GetDlgItem(IDC_RUNLOT_SETTINGS);
  ASSERT_NE(nullptr, pOther);
  EXPECT_EQ(pOther, page.GetDlgItem(IDC_RUNLOT_SETTINGS));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(pOther->m_hWnd));
  EXPECT_EQ(nullptr, page.GetDlgItem(4242));

  page.m_check.SetCheck(BST_CHECKED);
  EXPECT_EQ(BST_CHECKED, page.m_check.GetCheck());
  page.UpdateData(TRUE);  // a second exchange keeps the bindings
  EXPECT_EQ(&page.m_check, page.GetDlgItem(IDC_CORE_SETTINGS));
  EXPECT_EQ(BST_CHECKED, page.m_check.GetCheck());

  // Destroying the parent takes the page and its controls; the objects learn of it.
  HWND hPage = page.m_hWnd;
  HWND hOther = pOther->m_hWnd;
  EXPECT_TRUE(m_parent.DestroyWindow());
  EXPECT_FALSE(IsWindow(hPage));
  EXPECT_FALSE(IsWindow(hOther));
  EXPECT_EQ(nullptr, m_parent.m_hWnd);
  EXPECT_EQ(nullptr, page.m_hWnd);
  EXPECT_EQ(nullptr, page.m_check.m_hWnd);
  EXPECT_EQ(nullptr, page.m_text.m_hWnd);
}

TEST_F(CDialogPageTest, ObjectsDestroyTheirLiveWindows) {
  HWND hPage = nullptr;
  HWND hCheck = nullptr;
  {
    CTestPage page;
    ASSERT_TRUE(page.Create(IDD_CLEAN_PAGE, &m_parent));
    hPage = page.m_hWnd;
    hCheck = page.m_check.m_hWnd;
    ASSERT_NE(nullptr, hCheck);
  }
  EXPECT_FALSE(IsWindow(hPage));
  EXPECT_FALSE(IsWindow(hCheck));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hPage));
}

TEST_F(CDialogTest, MessageBoxByStringIdentifier) {
  CString strExpected;
  ASSERT_TRUE(strExpected.LoadString(IDS_CLEANED));
  EXPECT_EQ(IDOK, AfxMessageBox(IDS_CLEANED, MB_ICONINFORMATION));
  EXPECT_EQ(IDOK, AfxMessageBox(4242));  // not in the library: empty text
  EXPECT_EQ(IDOK, AfxMessageBox(L"kxcore.exe running"));
  ASSERT_EQ(3u, m_boxes.calls.size());
  EXPECT_EQ(strExpected.GetString(), m_boxes.calls[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), m_boxes.calls[0].type);
  EXPECT_EQ(L"", m_boxes.calls[1].text);
  EXPECT_EQ(static_cast<UINT>(MB_OK), m_boxes.calls[1].type);
  EXPECT_EQ(L"kxcore.exe running", m_boxes.calls[2].text);
}

}  // namespace
