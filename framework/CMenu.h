#pragma once
// CMenu: a menu object over an HMENU. An attached menu is destroyed with its
// object; the temporary objects that FromHandle gives (a window's system menu)
// never destroy theirs.

#include <windows.h>

#include "CObject.h"
#include "CString.h"

template <class THandle, class TObject>
class CHandleMap;

class CMenu : public CObject {
  DECLARE_DYNAMIC(CMenu)

 public:
  HMENU m_hMenu = nullptr;

  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  ~CMenu() override;

  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }  // NOLINT: implicit, as the platform's

  // The attached object of hMenu, else a temporary one owned by the thread's
  // map (valid until the menu is gone); nullptr for a null handle.
  static CMenu* FromHandle(HMENU hMenu);
  BOOL Attach(HMENU hMenu);
  HMENU Detach();
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr) {
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
  }
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
  UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
  // The text of an item (nFlags MF_BYCOMMAND or MF_BYPOSITION); its length.
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;

 private:
  friend class CHandleMap<HMENU, CMenu>;
  void AttachTemporary(HMENU hMenu) { m_hMenu = hMenu; }
};
