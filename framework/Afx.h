#pragma once
// The whole class-library layer, and its free functions.

#include <windows.h>

#include "CArray.h"
#include "CCmdTarget.h"
#include "CException.h"
#include "CFile.h"
#include "CFileFind.h"
#include "CHandle.h"
#include "CObject.h"
#include "CRegistryKey.h"
#include "CSettingsStore.h"
#include "CString.h"
#include "CWinApp.h"
#include "CWinAppEx.h"
#include "AfxWin.h"

// The one application object, nullptr before its constructor has run.
CWinApp* AfxGetApp();
// The application's module: m_hInstance once set, the exe's own module before.
HINSTANCE AfxGetInstanceHandle();
// The module that dialog templates, strings and icons are loaded from:
// the last one given to AfxSetResourceHandle, AfxGetInstanceHandle() before.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The layer hosts no ActiveX controls; kept so that start-up code reads as usual.
void AfxEnableControlContainer(void* pCreator = nullptr);
