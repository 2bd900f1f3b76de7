#pragma once
// CCmdTarget and message maps.
//
// A class with DECLARE_MESSAGE_MAP() has a static table of entries, written
// between BEGIN_MESSAGE_MAP(theClass, baseClass) and END_MESSAGE_MAP(); the
// table names its base class's table, so a look-up walks the class's own
// entries first and then those of each base in turn. The first entry that
// matches wins. The tables are constant data: no allocation, no registration.
//
// An entry holds the message, the notification code (WM_COMMAND, WM_NOTIFY;
// 0 otherwise), the range of control identifiers (0 to 0 for plain window
// messages), a signature tag and the handler. The tag says how the handler is
// called and how wParam and lParam are cracked (DispatchMsg).

#include <windows.h>
#include <commctrl.h>

#include "CObject.h"

class CCmdTarget;

// Signature tags of the handlers.
enum AfxSig : UINT {
  AfxSig_end = 0,      // the entry that ends a table
  AfxSig_v_v,          // void ()
  AfxSig_v_u_l,        // void (UINT, LPARAM)
  AfxSig_h_v,          // HCURSOR ()
  AfxSig_v_pNMHDR_pl,  // void (NMHDR*, LRESULT*)
  AfxSig_l_w_l,        // LRESULT (WPARAM, LPARAM)
};

// The handler of an entry, as the member of the union that its tag names.
union AfxHandler {
  void (CCmdTarget::*pfn_v_v)();
  void (CCmdTarget::*pfn_v_u_l)(UINT, LPARAM);
  HCURSOR (CCmdTarget::*pfn_h_v)();
  void (CCmdTarget::*pfn_v_pNMHDR_pl)(NMHDR*, LRESULT*);
  LRESULT (CCmdTarget::*pfn_l_w_l)(WPARAM, LPARAM);

  constexpr AfxHandler() : pfn_v_v(nullptr) {}
  constexpr AfxHandler(void (CCmdTarget::*p)()) : pfn_v_v(p) {}
  constexpr AfxHandler(void (CCmdTarget::*p)(UINT, LPARAM)) : pfn_v_u_l(p) {}
  constexpr AfxHandler(HCURSOR (CCmdTarget::*p)()) : pfn_h_v(p) {}
  constexpr AfxHandler(void (CCmdTarget::*p)(NMHDR*, LRESULT*)) : pfn_v_pNMHDR_pl(p) {}
  constexpr AfxHandler(LRESULT (CCmdTarget::*p)(WPARAM, LPARAM)) : pfn_l_w_l(p) {}
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;    // notification code of WM_COMMAND or WM_NOTIFY
  UINT nID;      // first control identifier
  UINT nLastID;  // last control identifier
  AfxSig nSig;
  AfxHandler pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // nullptr for CCmdTarget's own map
  const AFX_MSGMAP_ENTRY* lpEntries;     // ends with an AfxSig_end entry
};

// The first entry of pMap or of its base maps for the message, code and
// control identifier; nullptr when none matches.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                            UINT nID);

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  virtual const AFX_MSGMAP* GetMessageMap() const;
  static const AFX_MSGMAP* GetThisMessageMap();

  // Looks the message up in this object's map (code and identifier taken
  // from WM_COMMAND's wParam or WM_NOTIFY's NMHDR; 0 and 0 for any other
  // message) and calls the handler the entry names. TRUE when an entry
  // handled it; *pResult (when given) then holds the message's result: the
  // handler's for AfxSig_h_v and AfxSig_l_w_l, whatever a WM_NOTIFY handler
  // stored, 0 otherwise.
  BOOL DispatchMsg(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  // Calls the handler of pEntry on this object with the message's arguments
  // cracked as its tag says; the message's result.
  LRESULT CallEntry(const AFX_MSGMAP_ENTRY* pEntry, WPARAM wParam, LPARAM lParam);
};

// ---------------------------------------------------------------------------
// Declaring and defining a map

// clang-format off

// In the class body. Leaves the access at protected.
#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;

// At namespace scope in one source, followed by the entries and END_MESSAGE_MAP().
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                   \
      {0, 0, 0, 0, AfxSig_end, AfxHandler()}                                \
    };                                                                      \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                          &_messageEntries[0]};             \
    return &messageMap;                                                     \
  }

// ---------------------------------------------------------------------------
// Entries. Each cast checks the handler's signature at compile time.

#define AFX_ENTRY_(message, code, id, sig, type, memberFxn)                   \
  {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(id), \
   static_cast<UINT>(id), sig, AfxHandler(static_cast<type>(&ThisClass::memberFxn))},

// void memberFxn()
#define ON_COMMAND(id, memberFxn) \
  AFX_ENTRY_(WM_COMMAND, 0, id, AfxSig_v_v, void (CCmdTarget::*)(), memberFxn)

// void memberFxn()
#define ON_BN_CLICKED(id, memberFxn) \
  AFX_ENTRY_(WM_COMMAND, BN_CLICKED, id, AfxSig_v_v, void (CCmdTarget::*)(), memberFxn)

// void memberFxn(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                       \
  AFX_ENTRY_(WM_NOTIFY, wNotifyCode, id, AfxSig_v_pNMHDR_pl,        \
             void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)

// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND()                                           \
  AFX_ENTRY_(WM_SYSCOMMAND, 0, 0, AfxSig_v_u_l,                      \
             void (CCmdTarget::*)(UINT, LPARAM), OnSysCommand)

// void OnPaint()
#define ON_WM_PAINT() \
  AFX_ENTRY_(WM_PAINT, 0, 0, AfxSig_v_v, void (CCmdTarget::*)(), OnPaint)

// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON() \
  AFX_ENTRY_(WM_QUERYDRAGICON, 0, 0, AfxSig_h_v, HCURSOR (CCmdTarget::*)(), OnQueryDragIcon)

// LRESULT memberFxn(WPARAM wParam, LPARAM lParam)
#define ON_MESSAGE(message, memberFxn) \
  AFX_ENTRY_(message, 0, 0, AfxSig_l_w_l, LRESULT (CCmdTarget::*)(WPARAM, LPARAM), memberFxn)

// clang-format on
