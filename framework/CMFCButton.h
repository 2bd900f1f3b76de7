#pragma once
// CMFCButton: a push button of the extended look.
//
// The layer's buttons are the system's, drawn by common controls 6 with the
// current theme (the program's manifest asks for them); the switch below is
// recorded for the program to read and changes no drawing.

#include "CButton.h"

class CMFCButton : public CButton {
  DECLARE_DYNAMIC(CMFCButton)

 public:
  static void EnableWindowsTheming(BOOL bEnable = TRUE);
  // FALSE until EnableWindowsTheming(TRUE).
  static BOOL IsWindowsThemingEnabled();
};
