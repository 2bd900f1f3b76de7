/*
 * Checks the global application object without running InitInstance: its initial fields, its
 * message map, and how ExitInstance releases the resource library. The tests share theApp, so the
 * field checks hold only while no earlier code in the process has changed it.
 */
#include <gtest/gtest.h>

#include <string>

#include "KxUtilityApp.h"
#include "TestEnv.h"

namespace {

TEST(KxUtilityApp, IsTheApplicationWithTheEnvironmentBeforeStartUp) {
  EXPECT_EQ(&theApp, AfxGetApp());
  EXPECT_TRUE(theApp.m_bResourceSmartUpdate);
  EXPECT_EQ(0, theApp.m_nEditionFlags);
  EXPECT_EQ(0, theApp.m_nProductType);
  EXPECT_EQ(0, theApp.m_nCoreMajorVersion);
  EXPECT_EQ(0, theApp.m_nProductVersion);
  EXPECT_EQ(0, theApp.m_nMinorVersion);
  EXPECT_TRUE(theApp.m_strEdition.IsEmpty());
  EXPECT_TRUE(theApp.m_strDataFolder.IsEmpty());
  for (wchar_t c : theApp.m_szConfigFolder) ASSERT_EQ(L'\0', c);
  EXPECT_EQ(static_cast<size_t>(MAX_PATH),
            sizeof(theApp.m_szConfigFolder) / sizeof(theApp.m_szConfigFolder[0]));
  EXPECT_FALSE(theApp.m_bEnvLoaded);
  EXPECT_EQ(nullptr, theApp.m_hResDll);
}

TEST(KxUtilityApp, MapHasNoEntriesAndChainsToCWinApp) {
  CWinApp plain;  // not the application: theApp was first
  // The cast changes only the static type; the call is virtual, so it still returns theApp's own
  // map.
  const AFX_MSGMAP* map = static_cast<CCmdTarget&>(theApp).GetMessageMap();
  // An end marker in the first slot means the table is empty.
  EXPECT_EQ(AfxSig_end, map->lpEntries[0].nSig);
  ASSERT_NE(nullptr, map->pfnGetBaseMap);
  EXPECT_EQ(static_cast<CCmdTarget&>(plain).GetMessageMap(), map->pfnGetBaseMap());
  EXPECT_NE(static_cast<CCmdTarget&>(plain).GetMessageMap(), map);
}

TEST(KxUtilityApp, ExitInstanceFreesTheResourceLibrary) {
  const std::wstring path = kxtest::BuildPath(L"product/kxures/kxures.dll");
  HINSTANCE dll = LoadLibraryW(path.c_str());
  ASSERT_NE(nullptr, dll) << "build kxures";
  // Hands over the sole reference taken here; the test never calls FreeLibrary itself.
  theApp.m_hResDll = dll;
  EXPECT_EQ(0, theApp.ExitInstance());
  EXPECT_EQ(nullptr, theApp.m_hResDll);
  // GetModuleHandleW adds no reference, and another load of this path still outstanding would make
  // it non-null.
  EXPECT_EQ(nullptr, GetModuleHandleW(path.c_str()));  // unloaded
  // Without a library there is nothing to free.
  EXPECT_EQ(0, theApp.ExitInstance());
  EXPECT_EQ(nullptr, theApp.m_hResDll);
}

}  // namespace
