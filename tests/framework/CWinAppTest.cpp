#include <gtest/gtest.h>

#include "Afx.h"

namespace {

class CCountingApp : public CWinAppEx {
 public:
  using CWinAppEx::CWinAppEx;
  int m_nExits = 0;
  int ExitInstance() override {
    ++m_nExits;
    CWinAppEx::ExitInstance();
    return 7;
  }
};

TEST(CWinApp, FirstConstructedIsTheApplication) {
  EXPECT_EQ(nullptr, AfxGetApp());
  {
    CCountingApp app;
    EXPECT_EQ(&app, AfxGetApp());
    {
      CWinApp second;
      EXPECT_EQ(&app, AfxGetApp());
    }
    EXPECT_EQ(&app, AfxGetApp());
  }
  EXPECT_EQ(nullptr, AfxGetApp());
}

TEST(CWinApp, BaseSetUpAndCleanUp) {
  CWinAppEx app;
  EXPECT_FALSE(app.m_bResourceSmartUpdate);
  EXPECT_TRUE(CWinAppEx(TRUE).m_bResourceSmartUpdate);
  EXPECT_TRUE(app.InitInstance());
  EXPECT_EQ(0, app.ExitInstance());
  EXPECT_EQ(nullptr, app.m_hInstance);
  EXPECT_EQ(nullptr, app.m_pMainWnd);
}

TEST(CWinApp, RunEndsWithWmQuitAndExitInstance) {
  CCountingApp app;
  PostQuitMessage(3);
  EXPECT_EQ(7, app.Run());
  EXPECT_EQ(1, app.m_nExits);
}

TEST(CWinApp, MapChainsToCCmdTarget) {
  CWinApp app;
  CCmdTarget target;
  const AFX_MSGMAP* map = static_cast<CCmdTarget&>(app).GetMessageMap();
  EXPECT_EQ(AfxSig_end, map->lpEntries[0].nSig);
  ASSERT_NE(nullptr, map->pfnGetBaseMap);
  EXPECT_EQ(target.GetMessageMap(), map->pfnGetBaseMap());
}

TEST(AfxResourceHandle, DefaultsToTheProgramAndFollowsTheLastSet) {
  const HINSTANCE exe = GetModuleHandleW(nullptr);
  EXPECT_EQ(exe, AfxGetInstanceHandle());
  EXPECT_EQ(exe, AfxGetResourceHandle());
  const HINSTANCE other = GetModuleHandleW(L"kernel32.dll");
  AfxSetResourceHandle(other);
  EXPECT_EQ(other, AfxGetResourceHandle());
  EXPECT_EQ(exe, AfxGetInstanceHandle());
  AfxSetResourceHandle(nullptr);
  EXPECT_EQ(exe, AfxGetResourceHandle());

  // An application's own module, once set, is the default.
  CWinApp app;
  const HINSTANCE fake = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x10000));
  app.m_hInstance = fake;
  EXPECT_EQ(fake, AfxGetInstanceHandle());
  EXPECT_EQ(fake, AfxGetResourceHandle());
}

}  // namespace
