#include "CMenu.h"

#include "CHandleMap.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

CHandleMap<HMENU, CMenu>& MenuMap() {
  thread_local CHandleMap<HMENU, CMenu> map(&::IsMenu);
  return map;
}

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu) { return MenuMap().FromHandle(hMenu); }

BOOL CMenu::Attach(HMENU hMenu) {
  if (!hMenu || m_hMenu || MenuMap().LookupPermanent(hMenu)) return FALSE;
  m_hMenu = hMenu;
  MenuMap().SetPermanent(hMenu, this);
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU hMenu = m_hMenu;
  if (hMenu && MenuMap().LookupPermanent(hMenu) == this) MenuMap().RemovePermanent(hMenu);
  m_hMenu = nullptr;
  return hMenu;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  int nLength = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
  if (nLength <= 0) {
    rString.Empty();
    return 0;
  }
  int nCopied =
      ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBufferSetLength(nLength), nLength + 1, nFlags);
  rString.ReleaseBuffer(nCopied);
  return nCopied;
}
