#pragma once
// CWinAppEx: the extended application class. It adds no behaviour of its own
// to CWinApp; the flag is kept for the application to read.

#include "CWinApp.h"

class CWinAppEx : public CWinApp {
 public:
  explicit CWinAppEx(BOOL bResourceSmartUpdate = FALSE)
      : m_bResourceSmartUpdate(bResourceSmartUpdate) {}

  BOOL InitInstance() override { return CWinApp::InitInstance(); }
  int ExitInstance() override { return CWinApp::ExitInstance(); }

  const BOOL m_bResourceSmartUpdate;
};
