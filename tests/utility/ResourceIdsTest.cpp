// The identifiers by which the utility reads the product's resource library
// are the numbers that the library holds. The stand-in library is built from
// the same header, so a number changed there moves in both and every dialog
// test still passes; only this table notices that the product's own library
// would then be read by the wrong number.

#include <gtest/gtest.h>

#include "resource.h"

namespace {

TEST(ResourceIdsTest, AreTheNumbersOfTheProductsLibrary) {
#define KX_ID(name, number) \
  { #name, name, number }
  const struct {
    const char* name;
    int id;
    int number;
  } ids[] = {
      KX_ID(IDD_ABOUTBOX, 100),
      KX_ID(IDD_KXUTILITY_DIALOG, 102),
      KX_ID(IDD_CLEAN_PAGE, 129),
      KX_ID(IDD_FILE_CLEAN_PAGE, 130),
      KX_ID(IDR_MAINFRAME, 128),
      KX_ID(IDS_ABOUT_CAPTION, 100),
      KX_ID(IDS_ABOUTBOX, 101),
      KX_ID(IDS_PRODUCT_TITLE, 102),
      KX_ID(IDS_CLEAN, 1000),
      KX_ID(IDS_CLEAN_INFO, 1005),
      KX_ID(IDS_MOF_FILES, 1013),
      KX_ID(IDS_TAB_SETTINGS, 5000),
      KX_ID(IDS_TAB_FILES, 5001),
      KX_ID(IDS_KEEP_FILE, 5002),
      KX_ID(IDS_CLOSE, 5003),
      KX_ID(IDS_CLEANED, 6000),
      KX_ID(IDS_NOTHING_SELECTED, 6001),
      KX_ID(IDC_CLEAN, 1000),
      KX_ID(IDC_TAB, 1001),
      KX_ID(IDC_CORE_SETTINGS, 1002),
      KX_ID(IDC_RUNLOT_SETTINGS, 1003),
      KX_ID(IDC_QUEUEDESK_SETTINGS, 1004),
      KX_ID(IDC_CLEAN_INFO, 1005),
      KX_ID(IDC_HIDDEN1, 1006),
      KX_ID(IDC_VERSION, 1007),
      KX_ID(IDC_HIDDEN2, 1008),
      KX_ID(IDC_KEEP_FILE, 1009),
      KX_ID(IDC_MOF_FILES, 1013),
      KX_ID(IDM_ABOUTBOX, 0x0010),
  };
#undef KX_ID
  for (const auto& c : ids) EXPECT_EQ(c.number, c.id) << c.name;
}

}  // namespace
