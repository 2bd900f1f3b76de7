// Identifiers of the KARVEX resource library. The utility refers to the same
// numbers (it reads its dialogs, strings and icon from this library).
#pragma once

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

// Controls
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
