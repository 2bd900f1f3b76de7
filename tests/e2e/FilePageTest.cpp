// The file page of the staged utility: the working file and the *.mof files of
// the data folder in use go, everything else stays.

#include "CHandle.h"
#include "ProductProfileTest.h"
#include "RemoteUi.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace kxe2e;
using namespace kxtest;

namespace {

// Files of a data folder that the page must keep: other names, a folder named
// like a match, and what lies inside it.
const wchar_t* const kKept[] = {L"notes.txt", L"keep.krvx.bak", L"sub.mof\\inner.mof"};
const wchar_t* const kMof[] = {L"a.mof", L"B.MOF", L"c d.mof"};

void LayOut(const std::wstring& folder) {
  for (const wchar_t* name : kKept) ASSERT_TRUE(WriteBytes(folder + L"\\" + name, "x"));
  for (const wchar_t* name : kMof) ASSERT_TRUE(WriteBytes(folder + L"\\" + name, "x"));
  ASSERT_TRUE(WriteBytes(folder + L"\\keep.krvx", "x"));
}

// Which of the laid-out files a folder still holds.
void ExpectFolder(const std::wstring& folder, bool keepFile, bool mofFiles) {
  EXPECT_EQ(keepFile, PathExists(folder + L"\\keep.krvx")) << folder.c_str();
  for (const wchar_t* name : kMof)
    EXPECT_EQ(mofFiles, PathExists(folder + L"\\" + name)) << folder.c_str() << L"\\" << name;
  for (const wchar_t* name : kKept)
    EXPECT_TRUE(PathExists(folder + L"\\" + name)) << folder.c_str() << L"\\" << name;
}

}  // namespace

class FilePageTest : public ProductProfileTest {
 protected:
  // Lays out both the data folder and its edition folder, writes the
  // configuration file when given, starts the utility and opens the file tab.
  void StartWith(const char* saveEachVigil) {
    ASSERT_NO_FATAL_FAILURE(LayOut(DataFolder()));
    ASSERT_NO_FATAL_FAILURE(LayOut(DataFolder() + L"\\ZR4"));
    if (saveEachVigil) {
      ASSERT_TRUE(WriteBytes(DataFolder() + L"\\kxcore2026.xml", ConfigText(saveEachVigil)));
    }
    ASSERT_TRUE(StartUtility());
    ASSERT_TRUE(m_utility.SelectTab(1)) << "no file tab";
    m_page = m_utility.FilePage();
    ASSERT_NE(nullptr, m_page);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(m_page) != FALSE; }));
  }

  HWND Box(int id) const { return GetDlgItem(m_page, id); }

  HWND m_page = nullptr;
};

// ---------------------------------------------------------------------------
// Which folder: the edition folder unless the configuration turns it off.
// ---------------------------------------------------------------------------

struct FolderCase {
  const char* name;
  const char* saveEachVigil;  // null: no configuration file
  bool editionFolder;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class FilePageFolderTest : public FilePageTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FilePageFolderTest, CleansTheDataFolderInUseOnly) {
  const FolderCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith(c.saveEachVigil));
  ASSERT_TRUE(Tick(m_page, IDC_KEEP_FILE));
  ASSERT_TRUE(Tick(m_page, IDC_MOF_FILES));
  ShownBox box;
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_CLEANED), box.text);
  EXPECT_TRUE(box.hasIcon) << "the done message shows the information icon";

  const std::wstring used = c.editionFolder ? DataFolder() + L"\\ZR4" : DataFolder();
  const std::wstring other = c.editionFolder ? DataFolder() : DataFolder() + L"\\ZR4";
  ExpectFolder(used, false, false);
  ExpectFolder(other, true, true);
  if (c.saveEachVigil) {
    EXPECT_TRUE(PathExists(DataFolder() + L"\\kxcore2026.xml"));
  }
  for (int id : {IDC_KEEP_FILE, IDC_MOF_FILES, IDC_HIDDEN1, IDC_HIDDEN2})
    EXPECT_FALSE(IsChecked(Box(id))) << "box " << id << " still ticked";
}

INSTANTIATE_TEST_SUITE_P(E2e, FilePageFolderTest,
                         ::testing::Values(FolderCase{"NoConfiguration", nullptr, true},
                                           FolderCase{"SaveEachVigilOff", "0", false}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// One box at a time, and none.
// ---------------------------------------------------------------------------

TEST_F(FilePageTest, EachBoxCleansItsOwnFiles) {
  ASSERT_NO_FATAL_FAILURE(StartWith(nullptr));
  const std::wstring folder = DataFolder() + L"\\ZR4";
  ShownBox box;

  ASSERT_TRUE(Tick(m_page, IDC_MOF_FILES));
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_CLEANED), box.text);
  ExpectFolder(folder, true, false);

  ASSERT_TRUE(Tick(m_page, IDC_KEEP_FILE));
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_CLEANED), box.text);
  ExpectFolder(folder, false, false);

  // Nothing left to find: still done.
  ASSERT_TRUE(Tick(m_page, IDC_KEEP_FILE));
  ASSERT_TRUE(Tick(m_page, IDC_MOF_FILES));
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_CLEANED), box.text);
  ExpectFolder(DataFolder(), true, true);
}

TEST_F(FilePageTest, NothingTickedSaysSoAndDeletesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartWith(nullptr));
  ShownBox box;
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_NOTHING_SELECTED), box.text);
  EXPECT_FALSE(box.hasIcon) << "a plain MB_OK box has no icon";
  ExpectFolder(DataFolder() + L"\\ZR4", true, true);
}

// A model file that cannot go is named with the reason in a stop box, in place
// of the done message; the rest still goes and the ticks stay for another try.
TEST_F(FilePageTest, ModelFileThatStaysIsNamedAndTheTicksStay) {
  ASSERT_NO_FATAL_FAILURE(StartWith(nullptr));
  const std::wstring folder = DataFolder() + L"\\ZR4";
  const std::wstring locked = folder + L"\\locked.mof";
  ASSERT_TRUE(WriteBytes(locked, "x"));
  ASSERT_TRUE(SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(Tick(m_page, IDC_KEEP_FILE));
  ASSERT_TRUE(Tick(m_page, IDC_MOF_FILES));
  ShownBox box;
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(L"Access to " + locked + L" was denied.", box.text);
  EXPECT_TRUE(box.hasIcon);
  EXPECT_TRUE(PathExists(locked));
  ExpectFolder(folder, false, false);
  EXPECT_TRUE(IsChecked(Box(IDC_KEEP_FILE)));
  EXPECT_TRUE(IsChecked(Box(IDC_MOF_FILES)));

  ASSERT_TRUE(SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_CLEANED), box.text);
  EXPECT_FALSE(PathExists(locked));
}

// ---------------------------------------------------------------------------
// Refusals and failures: nothing deleted, ticks kept, the dialog usable.
// ---------------------------------------------------------------------------

struct Blocker {
  const char* name;
  bool coreRunning;        // else keep.krvx is held open without delete sharing
  const wchar_t* message;  // null: the class library's error text, not fixed here
  bool hasIcon;
};
void PrintTo(const Blocker& c, std::ostream* os) { *os << c.name; }

class FilePageBlockedTest : public FilePageTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(FilePageBlockedTest, DeletesNothingKeepsTicksAndWorksAgainAfterwards) {
  const Blocker& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith(nullptr));
  const std::wstring folder = DataFolder() + L"\\ZR4";
  ASSERT_TRUE(Tick(m_page, IDC_KEEP_FILE));
  ASSERT_TRUE(Tick(m_page, IDC_MOF_FILES));
  {
    kxtest::ChildProcess core;
    CHandle lock;
    if (c.coreRunning) {
      ASSERT_TRUE(kxtest::StartCore(core, L"stage"));
    } else {
      // As a program that works on the file holds it.
      lock.Attach(CreateFileW((folder + L"\\keep.krvx").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      ASSERT_TRUE(lock.IsValid());
    }
    ShownBox box;
    bool answered = CleanAndAnswer(m_page, &box);
    lock.Close();
    ASSERT_TRUE(answered);
    if (c.message) {
      EXPECT_EQ(c.message, box.text);
    } else {
      EXPECT_FALSE(box.text.empty());
      EXPECT_NE(String(IDS_CLEANED), box.text) << "the failure reported as done";
    }
    EXPECT_EQ(c.hasIcon, box.hasIcon);
    // The click ended there: no done box follows, no *.mof file went.
    ShownBox next;
    EXPECT_FALSE(m_utility.WaitForBox(&next, 1000)) << "a further box: " << next.text.c_str();
    ExpectFolder(folder, true, true);
    EXPECT_TRUE(IsChecked(Box(IDC_KEEP_FILE)));
    EXPECT_TRUE(IsChecked(Box(IDC_MOF_FILES)));
  }
  // Unblocked, the same ticks clean.
  ShownBox box;
  ASSERT_TRUE(CleanAndAnswer(m_page, &box));
  EXPECT_EQ(String(IDS_CLEANED), box.text);
  ExpectFolder(folder, false, false);
}

INSTANTIATE_TEST_SUITE_P(
    E2e, FilePageBlockedTest,
    ::testing::Values(Blocker{"CoreRunning", true, L"kxcore.exe running", false},
                      // The removal fails: the class library's error box, stop icon.
                      Blocker{"WorkingFileLocked", false, nullptr, true}),
    [](const ::testing::TestParamInfo<Blocker>& info) { return std::string(info.param.name); });
