#pragma once
// Base of the end-to-end tests: the current user's product state set aside for
// one test. The maker's folders are empty while the test runs and as they were
// afterwards, and the registry keys that the test makes through m_registry are
// deleted again. The utility session is declared last, so its process has
// ended before the folders and keys are put back.

#include "ChildProcess.h"
#include "ProductFiles.h"
#include "RegistryScratch.h"
#include "ResourceTexts.h"
#include "SetAsideFolder.h"
#include "TestEnv.h"
#include "UtilitySession.h"

#include <gtest/gtest.h>

namespace kxe2e {

class ProductProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(kxtest::AppDataFolder().empty()) << "no roaming application-data folder";
    ASSERT_TRUE(m_maker.IsReady())
        << "cannot set aside " << ::testing::PrintToString(kxtest::MakerFolder());
    ASSERT_TRUE(m_olderMaker.IsReady())
        << "cannot set aside " << ::testing::PrintToString(kxtest::OlderMakerFolder());
    ASSERT_TRUE(m_strings.IsLoaded()) << "cannot read the staged kxures.dll";
  }

  // Starts the staged utility and waits for its main dialog.
  ::testing::AssertionResult StartUtility() {
    if (!m_utility.Start())
      return ::testing::AssertionFailure()
             << "KxUtility.exe does not start (error " << GetLastError() << ")";
    if (!m_utility.WaitForMainWindow()) return ::testing::AssertionFailure() << "no main dialog";
    return ::testing::AssertionSuccess();
  }

  // Clicks a check box of a page, which must then be ticked.
  static ::testing::AssertionResult Tick(HWND page, int id) {
    HWND box = GetDlgItem(page, id);
    if (!Click(box) || !IsChecked(box))
      return ::testing::AssertionFailure() << "box " << id << " does not tick";
    return ::testing::AssertionSuccess();
  }

  // Presses the page's clean button, reads the message box it opens into
  // *box and answers it.
  ::testing::AssertionResult CleanAndAnswer(HWND page, ShownBox* box) {
    if (!m_utility.Clean(page, box))
      return ::testing::AssertionFailure() << "no message box after the clean";
    if (!Answer(*box)) return ::testing::AssertionFailure() << "the message box stays";
    return ::testing::AssertionSuccess();
  }

  // A string of the staged resource library, the one the utility shows.
  std::wstring String(UINT id) const { return m_strings.String(id); }

  SetAsideFolder m_maker{kxtest::MakerFolder()};
  SetAsideFolder m_olderMaker{kxtest::OlderMakerFolder()};
  kxtest::RegistryScratch m_registry;
  ResourceTexts m_strings{StagePath(L"stage", L"kxures.dll")};
  UtilitySession m_utility;
};

// The same with a parameter.
template <typename T>
class ProductProfileTestWithParam : public ProductProfileTest,
                                    public ::testing::WithParamInterface<T> {};

}  // namespace kxe2e
