#include "CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, AfxHandler()}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                            UINT nID) {
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
        return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::DispatchMsg(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  UINT nCode = 0;
  UINT nID = 0;
  if (nMessage == WM_COMMAND) {
    nCode = HIWORD(wParam);
    nID = LOWORD(wParam);
  } else if (nMessage == WM_NOTIFY) {
    const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    if (!pNMHDR) return FALSE;
    nCode = pNMHDR->code;
    nID = static_cast<UINT>(pNMHDR->idFrom);
  }
  const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), nMessage, nCode, nID);
  if (!pEntry) return FALSE;
  LRESULT result = CallEntry(pEntry, wParam, lParam);
  if (pResult) *pResult = result;
  return TRUE;
}

LRESULT CCmdTarget::CallEntry(const AFX_MSGMAP_ENTRY* pEntry, WPARAM wParam, LPARAM lParam) {
  const AfxHandler& h = pEntry->pfn;
  switch (pEntry->nSig) {
    case AfxSig_v_v:
      (this->*h.pfn_v_v)();
      return 0;
    case AfxSig_v_u_l:
      (this->*h.pfn_v_u_l)(static_cast<UINT>(wParam), lParam);
      return 0;
    case AfxSig_h_v:
      return reinterpret_cast<LRESULT>((this->*h.pfn_h_v)());
    case AfxSig_v_pNMHDR_pl: {
      // The handler stores the notification's result; 0 unless it does.
      LRESULT result = 0;
      (this->*h.pfn_v_pNMHDR_pl)(reinterpret_cast<NMHDR*>(lParam), &result);
      return result;
    }
    case AfxSig_l_w_l:
      return (this->*h.pfn_l_w_l)(wParam, lParam);
    case AfxSig_end:
      break;
  }
  return 0;
}
