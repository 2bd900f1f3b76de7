#include "CMFCButton.h"

IMPLEMENT_DYNAMIC(CMFCButton, CButton)

namespace {
BOOL g_bWindowsTheming = FALSE;
}  // namespace

void CMFCButton::EnableWindowsTheming(BOOL bEnable) { g_bWindowsTheming = bEnable; }

BOOL CMFCButton::IsWindowsThemingEnabled() { return g_bWindowsTheming; }
