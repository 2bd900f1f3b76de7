#pragma once
// Identifiers of the product's resource library kxures.dll. The utility has
// no dialogs, strings or icon of its own: it loads them from that library by
// these numbers, which are the library's and so cannot change here. The
// stand-in library in product/kxures is built from this header too.
//
// A string and a control share a number where the string is the control's
// text (1000, 1005, 1013); they are still two identifiers of two kinds.

// Dialog templates
#define IDD_ABOUTBOX 100
#define IDD_KXUTILITY_DIALOG 102
#define IDD_CLEAN_PAGE 129
#define IDD_FILE_CLEAN_PAGE 130

// Icon
#define IDR_MAINFRAME 128

// Strings
#define IDS_ABOUT_CAPTION 100
#define IDS_ABOUTBOX 101
#define IDS_PRODUCT_TITLE 102
#define IDS_CLEAN 1000
#define IDS_CLEAN_INFO 1005
#define IDS_MOF_FILES 1013
#define IDS_TAB_SETTINGS 5000
#define IDS_TAB_FILES 5001
#define IDS_KEEP_FILE 5002
#define IDS_CLOSE 5003
#define IDS_CLEANED 6000
#define IDS_NOTHING_SELECTED 6001

// Controls; the OK buttons of the About box and the main dialog are IDOK.
#define IDC_CLEAN 1000
#define IDC_TAB 1001
#define IDC_CORE_SETTINGS 1002
#define IDC_RUNLOT_SETTINGS 1003
#define IDC_QUEUEDESK_SETTINGS 1004
#define IDC_CLEAN_INFO 1005
#define IDC_HIDDEN1 1006
#define IDC_VERSION 1007
#define IDC_HIDDEN2 1008
#define IDC_KEEP_FILE 1009
#define IDC_MOF_FILES 1013

// The main dialog's own command, not the library's: the About item it adds to
// its system menu. Windows uses the low four bits of a system command for
// itself, so they are clear here and masked off in WM_SYSCOMMAND.
#define IDM_ABOUTBOX 0x0010
