#pragma once
// The window half of the layer: windows, dialogs, controls, menus, painting,
// data exchange and message boxes. Afx.h includes it.

#include "AfxMessageBox.h"
#include "CButton.h"
#include "CDataExchange.h"
#include "CDialog.h"
#include "CMFCButton.h"
#include "CMFCVisualManager.h"
#include "CMenu.h"
#include "CPaintDC.h"
#include "CStatic.h"
#include "CTabCtrl.h"
#include "CWnd.h"
