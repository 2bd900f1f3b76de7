#include "CMFCVisualManager.h"

IMPLEMENT_DYNAMIC(CMFCVisualManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManagerWindows, CMFCVisualManager)

namespace {
const CRuntimeClass* g_pDefaultManager = nullptr;
}  // namespace

void CMFCVisualManager::SetDefaultManager(const CRuntimeClass* pRTI) { g_pDefaultManager = pRTI; }

const CRuntimeClass* CMFCVisualManager::GetDefaultManager() {
  return g_pDefaultManager ? g_pDefaultManager : RUNTIME_CLASS(CMFCVisualManager);
}
