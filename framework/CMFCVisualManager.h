#pragma once
// CMFCVisualManager: which drawing style the layer's controls use.
//
// On plain Win32 the layer draws no control itself: buttons, check boxes and
// tabs are the system's, and their themed look comes from common controls 6
// (the program's manifest) and EnableThemeDialogTexture. So the manager only
// records the class it is given; it changes no drawing.

#include <windows.h>

#include "CObject.h"

class CMFCVisualManager : public CObject {
  DECLARE_DYNAMIC(CMFCVisualManager)

 public:
  // Records the manager class; nullptr goes back to the default, this class.
  static void SetDefaultManager(const CRuntimeClass* pRTI);
  // The class last given to SetDefaultManager, RUNTIME_CLASS(CMFCVisualManager) before.
  static const CRuntimeClass* GetDefaultManager();
};

// The native Windows style: the system's own themed controls.
class CMFCVisualManagerWindows : public CMFCVisualManager {
  DECLARE_DYNCREATE(CMFCVisualManagerWindows)
};
