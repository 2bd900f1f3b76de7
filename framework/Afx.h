#pragma once
// The whole class-library layer, for the programs written against it. The
// layer's own sources include only the headers they need.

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
