#pragma once
// The steps that both cleaning pages' clean buttons share, and the running
// check with its box that start-up makes too.

#include <initializer_list>

#include "Afx.h"
#include "UtilCleanReport.h"

// TRUE while no kxcore.exe runs. Otherwise the box "kxcore.exe running"
// (MB_OK) and FALSE: start-up then ends, a clean click does nothing else.
BOOL ConfirmCoreNotRunning();

// The last step of a clean click: with bSelected, IDS_CLEANED, the ticks of
// boxes cleared in their order and the controls written back; otherwise
// IDS_NOTHING_SELECTED and nothing else. When something ticked is still there
// (report not empty), the report's text with the stop icon in place of
// IDS_CLEANED, and the ticks stay for another try.
void EndCleanClick(CDialog& page, BOOL bSelected, const CUtilCleanReport& report,
                   std::initializer_list<CButton*> boxes);
