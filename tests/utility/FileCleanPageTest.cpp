// The file page on the stand-in resource library: its controls, and the clean
// button against a data folder of the test's own.

#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "DialogTestSupport.h"
#include "FileCleanPage.h"
#include "TempFolder.h"
#include "resource.h"

using namespace kxtest;

namespace {

class FileCleanPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_res.IsLoaded()) << "kxures.dll not built";
    ASSERT_FALSE(m_data.Path().empty());
    ASSERT_TRUE(m_parent.Attach(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 400,
                                                nullptr, nullptr, nullptr, nullptr)));
  }

  HWND CreatePage() {
    EXPECT_TRUE(m_page.Create(CFileCleanPage::IDD, &m_parent));
    return m_page.m_hWnd;
  }

  ResourceLibrary m_res;
  MessageBoxRecorder m_boxes;
  TempFolder m_data{L"kxdlg"};
  AppEnvironment m_env{m_data.Path()};
  CWnd m_parent;
  CFileCleanPage m_page;
};

TEST_F(FileCleanPageTest, TextsAndVisibleBoxes) {
  const struct {
    int flags;
    bool boxesShown;
  } cases[] = {{0x20, true}, {0x01, true}, {0x00, false}};
  for (const auto& c : cases) {
    theApp.m_nEditionFlags = c.flags;
    CFileCleanPage page;
    ASSERT_TRUE(page.Create(CFileCleanPage::IDD, &m_parent));
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(m_res.String(IDS_CLEAN), WindowText(GetDlgItem(hPage, IDC_CLEAN))) << c.flags;
    EXPECT_EQ(m_res.String(IDS_KEEP_FILE), WindowText(GetDlgItem(hPage, IDC_KEEP_FILE))) << c.flags;
    EXPECT_EQ(m_res.String(IDS_MOF_FILES), WindowText(GetDlgItem(hPage, IDC_MOF_FILES))) << c.flags;
    EXPECT_TRUE(IsShown(hPage, IDC_CLEAN)) << c.flags;
    EXPECT_EQ(c.boxesShown, IsShown(hPage, IDC_KEEP_FILE)) << c.flags;
    EXPECT_EQ(c.boxesShown, IsShown(hPage, IDC_MOF_FILES)) << c.flags;
    for (int id : {IDC_HIDDEN1, IDC_HIDDEN2}) {
      EXPECT_FALSE(IsShown(hPage, id)) << c.flags << " " << id;
      EXPECT_FALSE(IsTicked(hPage, id)) << c.flags << " " << id;
    }
  }
}

TEST_F(FileCleanPageTest, DeletesTheWorkingFileAndTheModelFilesThenOneMessage) {
  for (const wchar_t* name : {L"keep.krvx", L"a.mof", L"B.MOF", L"c.mof", L"notes.txt"})
    ASSERT_TRUE(m_data.WriteFile(name)) << name;
  // A folder named like a model file is passed over, its contents too.
  ASSERT_TRUE(m_data.MakeFolder(L"old.mof"));
  ASSERT_TRUE(m_data.WriteFile(L"old.mof\\inner.mof"));

  HWND hPage = CreatePage();
  Tick(hPage, IDC_KEEP_FILE);
  Tick(hPage, IDC_MOF_FILES);
  Tick(hPage, IDC_HIDDEN1);  // the hidden boxes are cleared along with the others
  Tick(hPage, IDC_HIDDEN2);
  bool goneAtBox = false;
  m_boxes.onBox = [&](const MessageBoxCall&) {
    goneAtBox = !m_data.Exists(L"keep.krvx") && !m_data.Exists(L"a.mof") &&
                !m_data.Exists(L"B.MOF") && !m_data.Exists(L"c.mof");
  };
  Click(hPage, IDC_CLEAN);

  EXPECT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  EXPECT_TRUE(goneAtBox) << "the message comes after the deletions";
  EXPECT_TRUE(m_data.Exists(L"notes.txt"));
  EXPECT_TRUE(m_data.Exists(L"old.mof\\inner.mof"));
  for (int id : {IDC_KEEP_FILE, IDC_MOF_FILES, IDC_HIDDEN1, IDC_HIDDEN2})
    EXPECT_FALSE(IsTicked(hPage, id)) << id;
}

// The finder matches "*.mof" against the files' 8.3 short names too (under
// Wine b.mofx is B~~~~R0J.MOF); only names that end in ".mof" themselves go.
TEST_F(FileCleanPageTest, OnlyNamesEndingInMofGo) {
  const struct {
    const wchar_t* name;
    bool goes;
  } cases[] = {
      {L"a.mof", true},           {L"B.MOF", true},         {L"g.txt.mof", true},
      {L"b.mofx", false},         {L"c.mof_backup", false}, {L"d.MOFbak", false},
      {L"long name.mof1", false}, {L"f.mof.txt", false},    {L"e.mo", false},
  };
  for (const auto& c : cases) ASSERT_TRUE(m_data.WriteFile(c.name)) << c.name;
  HWND hPage = CreatePage();
  Tick(hPage, IDC_MOF_FILES);
  Click(hPage, IDC_CLEAN);
  EXPECT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  for (const auto& c : cases) EXPECT_EQ(c.goes, !m_data.Exists(c.name)) << c.name;
}

// A model file that is still there after its deletion is named in one stop
// box with the reason, in place of the done message; the others still go,
// and the ticks stay for another try.
TEST_F(FileCleanPageTest, ModelFileThatStaysIsReportedAndTheTicksStay) {
  ASSERT_TRUE(m_data.WriteFile(L"keep.krvx"));
  ASSERT_TRUE(m_data.WriteFile(L"a.mof"));
  ASSERT_TRUE(m_data.WriteFile(L"locked.mof", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(m_data.WriteFile(L"z.mof"));
  HWND hPage = CreatePage();
  Tick(hPage, IDC_KEEP_FILE);
  Tick(hPage, IDC_MOF_FILES);
  Click(hPage, IDC_CLEAN);

  const std::wstring locked = m_data.Path() + L"locked.mof";
  EXPECT_TRUE(m_boxes.ShowedOne(L"Access to " + locked + L" was denied.", MB_ICONSTOP));
  EXPECT_TRUE(m_data.Exists(L"locked.mof"));
  for (const wchar_t* name : {L"keep.krvx", L"a.mof", L"z.mof"})
    EXPECT_FALSE(m_data.Exists(name)) << name;
  EXPECT_TRUE(IsTicked(hPage, IDC_KEEP_FILE));
  EXPECT_TRUE(IsTicked(hPage, IDC_MOF_FILES));

  // Once it can go, the same ticks finish the work; a working file no longer
  // there is no failure.
  m_boxes.calls.clear();
  ASSERT_TRUE(SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL));
  Click(hPage, IDC_CLEAN);
  EXPECT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  EXPECT_FALSE(m_data.Exists(L"locked.mof"));
  EXPECT_FALSE(IsTicked(hPage, IDC_MOF_FILES));
}

TEST_F(FileCleanPageTest, EachBoxAloneTouchesOnlyItsFiles) {
  const struct {
    int box;
    bool keepGone, mofGone;
  } cases[] = {{IDC_KEEP_FILE, true, false}, {IDC_MOF_FILES, false, true}};
  HWND hPage = CreatePage();
  for (const auto& c : cases) {
    m_boxes.calls.clear();
    ASSERT_TRUE(m_data.WriteFile(L"keep.krvx"));
    ASSERT_TRUE(m_data.WriteFile(L"a.mof"));
    Tick(hPage, c.box);
    Click(hPage, IDC_CLEAN);
    EXPECT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
    EXPECT_EQ(c.keepGone, !m_data.Exists(L"keep.krvx")) << c.box;
    EXPECT_EQ(c.mofGone, !m_data.Exists(L"a.mof")) << c.box;
  }
}

TEST_F(FileCleanPageTest, TickedBoxWithNothingToDeleteStillEndsWithTheDoneMessage) {
  HWND hPage = CreatePage();
  Tick(hPage, IDC_KEEP_FILE);
  Tick(hPage, IDC_MOF_FILES);
  Click(hPage, IDC_CLEAN);
  EXPECT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
}

TEST_F(FileCleanPageTest, SearchTooLongForTheFinderFindsNothing) {
  // A data folder of 255 characters with its backslash: "*.mof" makes the
  // search text 260 characters long, "keep.krvx" 264. The folder and its
  // files exist (made through the \\?\ form), so only the length keeps them.
  const std::wstring folder =
      m_data.Path() + std::wstring(255 - m_data.Path().size() - 1, L'x') + L"\\";
  ASSERT_EQ(255u, folder.size());
  const std::wstring longForm = L"\\\\?\\" + folder;
  ASSERT_TRUE(CreateDirectoryW(longForm.c_str(), nullptr));
  for (const wchar_t* name : {L"keep.krvx", L"a.mof"}) {
    const CHandle file(CreateFileW((longForm + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.IsValid()) << name;
  }
  theApp.m_strDataFolder = folder.c_str();
  HWND hPage = CreatePage();
  Tick(hPage, IDC_KEEP_FILE);
  Tick(hPage, IDC_MOF_FILES);
  Click(hPage, IDC_CLEAN);
  EXPECT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  for (const wchar_t* name : {L"keep.krvx", L"a.mof"}) {
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((longForm + name).c_str())) << name;
    DeleteFileW((longForm + name).c_str());
  }
  RemoveDirectoryW(longForm.c_str());
}

TEST_F(FileCleanPageTest, NothingTickedSaysSoAndChangesNothing) {
  ASSERT_TRUE(m_data.WriteFile(L"keep.krvx"));
  ASSERT_TRUE(m_data.WriteFile(L"a.mof"));
  HWND hPage = CreatePage();
  // The hidden boxes are no selection.
  Tick(hPage, IDC_HIDDEN1);
  Tick(hPage, IDC_HIDDEN2);
  Click(hPage, IDC_CLEAN);
  EXPECT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_NOTHING_SELECTED), MB_OK));
  EXPECT_TRUE(m_data.Exists(L"keep.krvx"));
  EXPECT_TRUE(m_data.Exists(L"a.mof"));
  EXPECT_TRUE(IsTicked(hPage, IDC_HIDDEN1));
}

TEST_F(FileCleanPageTest, NoEditionLeavesOnlyTheButtonAndAClickFindsNothing) {
  theApp.m_nEditionFlags = 0;
  HWND hPage = CreatePage();
  Click(hPage, IDC_CLEAN);
  EXPECT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_NOTHING_SELECTED), MB_OK));
}

TEST_F(FileCleanPageTest, WorkingFileInUseStopsTheClickWithTheErrorBox) {
  ASSERT_TRUE(m_data.WriteFile(L"keep.krvx"));
  ASSERT_TRUE(m_data.WriteFile(L"a.mof"));
  HWND hPage = CreatePage();
  Tick(hPage, IDC_KEEP_FILE);
  Tick(hPage, IDC_MOF_FILES);
  {
    // Held open without FILE_SHARE_DELETE: it cannot be deleted.
    const CHandle held(CreateFileW((m_data.Path() + L"keep.krvx").c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                   nullptr));
    ASSERT_TRUE(held.IsValid());
    Click(hPage, IDC_CLEAN);
  }
  ASSERT_TRUE(m_boxes.ShowedOneNaming(L"keep.krvx", MB_ICONSTOP));
  EXPECT_TRUE(m_data.Exists(L"keep.krvx"));
  EXPECT_TRUE(m_data.Exists(L"a.mof")) << "the model files come after the working file";
  EXPECT_TRUE(IsTicked(hPage, IDC_KEEP_FILE));
  EXPECT_TRUE(IsTicked(hPage, IDC_MOF_FILES));

  // The page goes on: with the file free, the same ticks do their work.
  m_boxes.calls.clear();
  Click(hPage, IDC_CLEAN);
  EXPECT_TRUE(m_boxes.ShowedOne(m_res.String(IDS_CLEANED), MB_ICONINFORMATION));
  EXPECT_FALSE(m_data.Exists(L"keep.krvx"));
  EXPECT_FALSE(m_data.Exists(L"a.mof"));
}

// A read-only working file and a folder of that name are found but cannot be
// removed: the same error box, and the click ends before the model files.
TEST_F(FileCleanPageTest, WorkingFileThatCannotBeRemovedStopsTheClick) {
  const struct {
    const char* name;
    bool folder;
  } cases[] = {{"read-only file", false}, {"folder", true}};
  HWND hPage = CreatePage();
  for (const auto& c : cases) {
    m_boxes.calls.clear();
    if (c.folder)
      ASSERT_TRUE(m_data.MakeFolder(L"keep.krvx")) << c.name;
    else
      ASSERT_TRUE(m_data.WriteFile(L"keep.krvx", FILE_ATTRIBUTE_READONLY)) << c.name;
    ASSERT_TRUE(m_data.WriteFile(L"a.mof")) << c.name;
    Tick(hPage, IDC_KEEP_FILE);
    Tick(hPage, IDC_MOF_FILES);
    Click(hPage, IDC_CLEAN);
    ASSERT_TRUE(m_boxes.ShowedOneNaming(L"keep.krvx", MB_ICONSTOP)) << c.name;
    EXPECT_TRUE(m_data.Exists(L"keep.krvx")) << c.name;
    EXPECT_TRUE(m_data.Exists(L"a.mof")) << c.name;
    EXPECT_TRUE(IsTicked(hPage, IDC_KEEP_FILE)) << c.name;
    EXPECT_TRUE(IsTicked(hPage, IDC_MOF_FILES)) << c.name;
    const std::wstring path = m_data.Path() + L"keep.krvx";
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (c.folder)
      RemoveDirectoryW(path.c_str());
    else
      DeleteFileW(path.c_str());
    Tick(hPage, IDC_KEEP_FILE, false);
    Tick(hPage, IDC_MOF_FILES, false);
  }
}

TEST_F(FileCleanPageTest, RunningCoreComesFirstAndKeepsEverything) {
  ASSERT_TRUE(m_data.WriteFile(L"keep.krvx"));
  ASSERT_TRUE(m_data.WriteFile(L"a.mof"));
  HWND hPage = CreatePage();
  Tick(hPage, IDC_KEEP_FILE);
  Tick(hPage, IDC_MOF_FILES);
  {
    ChildProcess core;
    ASSERT_TRUE(StartCore(core));
    Click(hPage, IDC_CLEAN);
  }
  EXPECT_TRUE(m_boxes.ShowedOne(L"kxcore.exe running", MB_OK));
  EXPECT_TRUE(m_data.Exists(L"keep.krvx"));
  EXPECT_TRUE(m_data.Exists(L"a.mof"));
  EXPECT_TRUE(IsTicked(hPage, IDC_KEEP_FILE));
  EXPECT_TRUE(IsTicked(hPage, IDC_MOF_FILES));
}

}  // namespace
