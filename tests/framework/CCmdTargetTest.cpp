#include <gtest/gtest.h>

#include <string>

#include "Afx.h"

namespace {

// A base target and a derived one that overrides one entry of the base's map
// and adds its own, to show the look-up order and the chaining.
class CBaseTarget : public CCmdTarget {
 public:
  std::string log;

  void OnClean() { log += "base-clean;"; }
  void OnOther() { log += "base-other;"; }
  void OnPaint() { log += "paint;"; }
  void OnSysCommand(UINT nID, LPARAM lParam) {
    log += "sys:" + std::to_string(nID) + "," + std::to_string(lParam) + ";";
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_BN_CLICKED(1000, OnClean)
ON_BN_CLICKED(1002, OnOther)
ON_WM_PAINT()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
 public:
  HCURSOR m_hDragIcon = reinterpret_cast<HCURSOR>(static_cast<INT_PTR>(0x1234));

  void OnCleanDerived() { log += "derived-clean;"; }
  void OnCommandOk() { log += "ok;"; }
  HCURSOR OnQueryDragIcon() {
    log += "drag;";
    return m_hDragIcon;
  }
  void OnTcnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult) {
    log += "sel:" + std::to_string(pNMHDR->idFrom) + ";";
    *pResult = 42;
  }
  LRESULT OnUser(WPARAM wParam, LPARAM lParam) {
    log += "user;";
    return static_cast<LRESULT>(wParam + lParam);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_BN_CLICKED(1000, OnCleanDerived)
ON_COMMAND(IDOK, OnCommandOk)
ON_WM_QUERYDRAGICON()
ON_NOTIFY(TCN_SELCHANGE, 1001, OnTcnSelchangeTab)
ON_MESSAGE(WM_APP + 1, OnUser)
END_MESSAGE_MAP()

class CEmptyMapTarget : public CDerivedTarget {
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEmptyMapTarget, CDerivedTarget)
END_MESSAGE_MAP()

WPARAM Command(WORD id, WORD code) { return MAKEWPARAM(id, code); }

struct DispatchCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  BOOL handled;
  const char* log;
};

const DispatchCase kDerivedCases[] = {
    {"own entry wins over the base's", WM_COMMAND, Command(1000, BN_CLICKED), 0, TRUE,
     "derived-clean;"},
    {"base entry through the chain", WM_COMMAND, Command(1002, BN_CLICKED), 0, TRUE, "base-other;"},
    {"other notification code", WM_COMMAND, Command(1000, BN_DOUBLECLICKED), 0, FALSE, ""},
    {"unknown control", WM_COMMAND, Command(1003, BN_CLICKED), 0, FALSE, ""},
    {"command", WM_COMMAND, Command(IDOK, 0), 0, TRUE, "ok;"},
    {"plain message of the base", WM_PAINT, 0, 0, TRUE, "paint;"},
    {"system command cracked", WM_SYSCOMMAND, 0xF060, 77, TRUE, "sys:61536,77;"},
    {"message without entry", WM_TIMER, 1, 0, FALSE, ""},
    {"ON_MESSAGE", WM_APP + 1, 2, 3, TRUE, "user;"},
    {"other user message", WM_APP + 2, 2, 3, FALSE, ""},
};

TEST(MessageMap, DispatchThroughDerivedAndBaseMaps) {
  for (const DispatchCase& c : kDerivedCases) {
    CDerivedTarget target;
    CCmdTarget& asTarget = target;  // the map is found through the virtual
    LRESULT result = -1;
    EXPECT_EQ(c.handled, asTarget.DispatchMsg(c.message, c.wParam, c.lParam, &result)) << c.name;
    EXPECT_EQ(c.log, target.log) << c.name;
    if (!c.handled) {
      EXPECT_EQ(-1, result) << c.name;
    }
  }
}

TEST(MessageMap, BaseObjectDoesNotSeeDerivedEntries) {
  CBaseTarget base;
  LRESULT result = -1;
  EXPECT_TRUE(base.DispatchMsg(WM_COMMAND, Command(1000, BN_CLICKED), 0, &result));
  EXPECT_EQ("base-clean;", base.log);
  EXPECT_EQ(0, result);
  EXPECT_FALSE(base.DispatchMsg(WM_QUERYDRAGICON, 0, 0, &result));
  EXPECT_FALSE(base.DispatchMsg(WM_COMMAND, Command(IDOK, 0), 0, &result));
}

TEST(MessageMap, EmptyMapChainsToItsBase) {
  CEmptyMapTarget target;
  EXPECT_TRUE(target.DispatchMsg(WM_COMMAND, Command(1000, BN_CLICKED), 0, nullptr));
  EXPECT_TRUE(target.DispatchMsg(WM_PAINT, 0, 0, nullptr));
  EXPECT_EQ("derived-clean;paint;", target.log);
}

TEST(MessageMap, ResultsOfHandlers) {
  CDerivedTarget target;
  LRESULT result = 0;
  ASSERT_TRUE(target.DispatchMsg(WM_QUERYDRAGICON, 0, 0, &result));
  EXPECT_EQ(reinterpret_cast<LRESULT>(target.m_hDragIcon), result);
  ASSERT_TRUE(target.DispatchMsg(WM_APP + 1, 40, 2, &result));
  EXPECT_EQ(42, result);
}

TEST(MessageMap, NotifyMatchesCodeAndControl) {
  CDerivedTarget target;
  NMHDR hdr = {};
  hdr.hwndFrom = nullptr;
  hdr.idFrom = 1001;
  hdr.code = TCN_SELCHANGE;
  LRESULT result = -1;
  EXPECT_TRUE(target.DispatchMsg(WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&hdr), &result));
  EXPECT_EQ(42, result);
  EXPECT_EQ("sel:1001;", target.log);

  hdr.code = TCN_SELCHANGING;
  result = -1;
  EXPECT_FALSE(target.DispatchMsg(WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&hdr), &result));
  hdr.code = TCN_SELCHANGE;
  hdr.idFrom = 1000;
  EXPECT_FALSE(target.DispatchMsg(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&hdr), &result));
  EXPECT_FALSE(target.DispatchMsg(WM_NOTIFY, 1001, 0, &result));  // no NMHDR
  EXPECT_EQ(-1, result);
  EXPECT_EQ("sel:1001;", target.log);
}

TEST(MessageMap, LookUpWalksBaseMapsInOrder) {
  CDerivedTarget derivedTarget;
  CBaseTarget baseTarget;
  CCmdTarget plainTarget;
  const AFX_MSGMAP* derived = static_cast<CCmdTarget&>(derivedTarget).GetMessageMap();
  ASSERT_NE(nullptr, derived->pfnGetBaseMap);
  const AFX_MSGMAP* base = derived->pfnGetBaseMap();
  EXPECT_EQ(static_cast<CCmdTarget&>(baseTarget).GetMessageMap(), base);
  EXPECT_EQ(plainTarget.GetMessageMap(), base->pfnGetBaseMap());
  EXPECT_EQ(nullptr, base->pfnGetBaseMap()->pfnGetBaseMap);

  const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(derived, WM_COMMAND, BN_CLICKED, 1000);
  ASSERT_NE(nullptr, e);
  EXPECT_EQ(AfxSig_v_v, e->nSig);
  EXPECT_EQ(1000u, e->nID);
  EXPECT_NE(e, AfxFindMessageEntry(base, WM_COMMAND, BN_CLICKED, 1000));
  EXPECT_EQ(AfxFindMessageEntry(base, WM_PAINT, 0, 0),
            AfxFindMessageEntry(derived, WM_PAINT, 0, 0));
  EXPECT_EQ(nullptr, AfxFindMessageEntry(derived, WM_SIZE, 0, 0));
}

}  // namespace
