// CKxUtilityApp::InitInstance run in this process. The application's module
// is a copy of the stand-in resource library in a folder of the test's own,
// so kxcore.exe is looked for beside it and the bare name kxures.dll finds
// it. That library lacks the main dialog's template: DoModal fails at once
// and InitInstance comes back with the whole environment set.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Afx.h"
#include "ChildProcess.h"
#include "DialogTestSupport.h"
#include "KxUtilityApp.h"
#include "ProductFiles.h"
#include "TempFolder.h"
#include "TestEnv.h"

namespace fs = std::filesystem;

namespace {

class InitInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(kxtest::AppDataFolder().empty());
    m_maker = kxtest::MakerFolder();
    if (fs::exists(m_maker)) GTEST_SKIP() << "the user already has " << m_maker;
    if (!IsCoreNotRunning()) GTEST_SKIP() << "a kxcore.exe runs";
    m_bOwnMaker = true;

    ASSERT_FALSE(m_moduleFolder.Path().empty());
    // The platform's drawing switches as before any start-up.
    CMFCVisualManager::SetDefaultManager(nullptr);
    CMFCButton::EnableWindowsTheming(FALSE);
  }

  void TearDown() override {
    if (theApp.m_hResDll) theApp.ExitInstance();
    m_snapshot.Restore();
    SetDllDirectoryW(nullptr);
    if (m_hModule) FreeLibrary(m_hModule);
    std::error_code ec;
    if (m_bOwnMaker) fs::remove_all(m_maker, ec);
  }

  // The stand-in resource library without the main dialog becomes the
  // application's module, with the kxcore.exe stand-in of the variant beside
  // it (none for nullptr).
  void UseModuleFolder(const wchar_t* kxcoreVariant) {
    fs::copy_file(kxtest::BuildPath(L"product/kxures/no-main/kxures.dll"),
                  m_module / L"kxures.dll");
    if (kxcoreVariant)
      fs::copy_file(kxtest::BuildPath(std::wstring(L"product/kxcore/") + kxcoreVariant),
                    m_module / L"kxcore.exe");
    m_hModule = LoadLibraryW((m_module / L"kxures.dll").c_str());
    ASSERT_NE(nullptr, m_hModule);
    ASSERT_TRUE(SetDllDirectoryW(m_module.c_str()));
    theApp.m_hInstance = m_hModule;
  }

  static fs::path DataFolder() { return kxtest::DataFolder(); }

  static std::wstring WithSlash(const fs::path& path) { return path.wstring() + L"\\"; }

  kxtest::AppSnapshot m_snapshot;
  fs::path m_maker;
  kxtest::TempFolder m_moduleFolder{L"kxinit"};
  const fs::path m_module = fs::path(m_moduleFolder.Path()).parent_path();  // no final backslash
  bool m_bOwnMaker = false;
  HMODULE m_hModule = nullptr;
  kxtest::MessageBoxRecorder m_boxes;
};

// Without a kxcore.exe beside the module, and with one whose major version
// is 0, the major version is taken as 28; below 20 the product version is
// negative.
struct VersionCase {
  const wchar_t* kxcore;  // below <build>/product/kxcore; nullptr: none
  int major;
  int product;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << (c.kxcore ? fs::path(c.kxcore).string() : "no kxcore.exe");
}

class InitInstanceVersionTest : public InitInstanceTest,
                                public ::testing::WithParamInterface<VersionCase> {};

TEST_P(InitInstanceVersionTest, ProductVersionFromTheProgramBesideTheModule) {
  const VersionCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(UseModuleFolder(c.kxcore));
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_EQ(c.major, theApp.m_nCoreMajorVersion);
  EXPECT_EQ(c.product, theApp.m_nProductVersion);
}

INSTANTIATE_TEST_SUITE_P(Versions, InitInstanceVersionTest,
                         ::testing::Values(VersionCase{nullptr, 28, 8},
                                           VersionCase{L"v0/kxcore.exe", 28, 8},
                                           VersionCase{L"v19/kxcore.exe", 19, -1},
                                           VersionCase{L"v20/kxcore.exe", 20, 0}));

// A user without any product data: no configuration file, so the edition
// sub-folder is used and made with its parents.
TEST_F(InitInstanceTest, FirstStartSetsTheWholeEnvironment) {
  ASSERT_NO_FATAL_FAILURE(UseModuleFolder(nullptr));
  EXPECT_FALSE(theApp.InitInstance());

  EXPECT_TRUE(m_boxes.calls.empty());
  EXPECT_EQ(0x20, theApp.m_nEditionFlags);
  EXPECT_EQ(7, theApp.m_nProductType);
  EXPECT_EQ(0, theApp.m_nMinorVersion);
  EXPECT_EQ(L"ZR4", theApp.m_strEdition.str());
  EXPECT_EQ(m_hModule, theApp.m_hResDll);
  EXPECT_EQ(m_hModule, AfxGetResourceHandle());
  EXPECT_EQ(RUNTIME_CLASS(CMFCVisualManagerWindows), CMFCVisualManager::GetDefaultManager());
  EXPECT_TRUE(CMFCButton::IsWindowsThemingEnabled());
  EXPECT_EQ(WithSlash(DataFolder() / L"ZR4"), theApp.m_strDataFolder.str());
  EXPECT_EQ(WithSlash(DataFolder()), std::wstring(theApp.m_szConfigFolder));
  EXPECT_TRUE(theApp.m_bEnvLoaded);
  EXPECT_TRUE(fs::is_directory(DataFolder() / L"ZR4"));
  EXPECT_FALSE(fs::exists(DataFolder() / L"kxcore2026.xml"));
  // DoModal made no window; the dialog object is gone.
  EXPECT_EQ(nullptr, theApp.m_pMainWnd);

  EXPECT_EQ(0, theApp.ExitInstance());
  EXPECT_EQ(nullptr, theApp.m_hResDll);
}

// What the configuration file says of the edition sub-folder, and a file
// that the reader rejects.
struct ConfigCase {
  const char* name;
  const char* config;
  BOOL loaded;
  bool subfolder;
};

void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class InitInstanceConfigTest : public InitInstanceTest,
                               public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(InitInstanceConfigTest, ConfigurationDecidesTheDataFolder) {
  const ConfigCase& c = GetParam();
  fs::create_directories(DataFolder());
  std::ofstream(DataFolder() / L"kxcore2026.xml", std::ios::binary) << c.config;
  ASSERT_NO_FATAL_FAILURE(UseModuleFolder(nullptr));
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_EQ(c.loaded, theApp.m_bEnvLoaded);
  const fs::path expected = c.subfolder ? DataFolder() / L"ZR4" : DataFolder();
  EXPECT_EQ(WithSlash(expected), theApp.m_strDataFolder.str());
  EXPECT_EQ(WithSlash(DataFolder()), std::wstring(theApp.m_szConfigFolder));
  EXPECT_EQ(c.subfolder, fs::exists(DataFolder() / L"ZR4"));
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, InitInstanceConfigTest,
    ::testing::Values(
        ConfigCase{"Vigil1", "<config><Common><SaveEachVigil>1</SaveEachVigil></Common></config>",
                   TRUE, true},
        ConfigCase{"Vigil0", "<config><Common><SaveEachVigil>0</SaveEachVigil></Common></config>",
                   TRUE, false},
        ConfigCase{"Rejected",
                   "<config><!-- <Common><SaveEachVigil>1</SaveEachVigil></Common></config>", FALSE,
                   false}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// The older configuration file is migrated into the configuration folder,
// never into the edition sub-folder.
TEST_F(InitInstanceTest, MigratesIntoTheConfigurationFolder) {
  const std::string older = "<config><Common><SaveEachVigil>1</SaveEachVigil></Common></config>";
  fs::create_directories(DataFolder());
  std::ofstream(DataFolder() / L"kxcore2022.xml", std::ios::binary) << older;
  ASSERT_NO_FATAL_FAILURE(UseModuleFolder(nullptr));
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_TRUE(fs::exists(DataFolder() / L"kxcore2026.xml"));
  EXPECT_FALSE(fs::exists(DataFolder() / L"ZR4" / L"kxcore2026.xml"));
}

// Without the resource library nothing past the version is set, and the data
// folder is left alone.
TEST_F(InitInstanceTest, MissingResourceLibraryEndsAtOnce) {
  theApp.m_hInstance = nullptr;  // this test program, with no kxures.dll beside it
  ASSERT_EQ(nullptr, GetModuleHandleW(L"kxures.dll"));
  EXPECT_FALSE(theApp.InitInstance());

  EXPECT_TRUE(m_boxes.ShowedOne(L"Cannot load kxures.dll", MB_OK));
  EXPECT_EQ(nullptr, theApp.m_hResDll);
  EXPECT_EQ(m_snapshot.hResource, AfxGetResourceHandle());
  EXPECT_EQ(RUNTIME_CLASS(CMFCVisualManager), CMFCVisualManager::GetDefaultManager());
  EXPECT_FALSE(CMFCButton::IsWindowsThemingEnabled());
  EXPECT_EQ(28, theApp.m_nCoreMajorVersion);
  EXPECT_EQ(0, theApp.m_nEditionFlags);
  EXPECT_TRUE(theApp.m_strEdition.IsEmpty());
  EXPECT_TRUE(theApp.m_strDataFolder.IsEmpty());
  EXPECT_FALSE(fs::exists(m_maker));
}

// Start-up while kxcore.exe runs. The application's module is the complete
// library here, so that a start-up that went past the running check would
// open the main dialog.
class InitInstanceCoreRunningTest : public InitInstanceTest {
 protected:
  void SetUp() override {
    InitInstanceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::copy_file(kxtest::BuildPath(L"product/kxures/kxures.dll"), m_module / L"kxures.dll");
    m_hModule = LoadLibraryW((m_module / L"kxures.dll").c_str());
    ASSERT_NE(nullptr, m_hModule);
    ASSERT_TRUE(SetDllDirectoryW(m_module.c_str()));
    theApp.m_hInstance = m_hModule;
  }
};

// The running message, and nothing past it: no main dialog, no environment,
// no data folder. The resource library is loaded by then.
TEST_F(InitInstanceCoreRunningTest, SaysSoAndEndsBeforeTheMainDialog) {
  kxtest::ChildProcess core;
  ASSERT_TRUE(kxtest::StartCore(core));
  int nDialogs = 0;
  kxtest::DialogWatch watch([&](HWND hDlg) {
    ++nDialogs;
    if (!(GetWindowLongW(hDlg, GWL_STYLE) & WS_CHILD))  // not a page
      PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_FALSE(theApp.InitInstance());

  EXPECT_EQ(0, nDialogs) << "the main dialog opened";
  EXPECT_EQ(nullptr, theApp.m_pMainWnd);
  EXPECT_TRUE(m_boxes.ShowedOne(L"kxcore.exe running", MB_OK));

  EXPECT_EQ(m_hModule, theApp.m_hResDll);
  EXPECT_EQ(m_hModule, AfxGetResourceHandle());
  EXPECT_EQ(28, theApp.m_nCoreMajorVersion);
  EXPECT_EQ(m_snapshot.nEditionFlags, theApp.m_nEditionFlags);
  EXPECT_EQ(m_snapshot.nProductType, theApp.m_nProductType);
  EXPECT_EQ(m_snapshot.nProductVersion, theApp.m_nProductVersion);
  EXPECT_EQ(m_snapshot.strEdition, theApp.m_strEdition);
  EXPECT_EQ(m_snapshot.strDataFolder, theApp.m_strDataFolder);
  EXPECT_EQ(m_snapshot.bEnvLoaded, theApp.m_bEnvLoaded);
  EXPECT_FALSE(fs::exists(m_maker));
}

}  // namespace
