#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "KxUtilityApp.h"
#include "ProductFiles.h"
#include "TempFolder.h"
#include "UtilEnvLoad.h"

namespace fs = std::filesystem;

namespace {

using kxtest::ConfigText;
using kxtest::ReadBytes;
using kxtest::WriteBytes;

// Each file carries its own SaveEachVigil, so the copy shows which one won.
const std::string kFrom2022 = ConfigText("2022");
const std::string kFrom2015 = ConfigText("2015");
const std::string kFrom2011 = ConfigText("2011");
const std::string kFromLegacy = ConfigText("15");

// A configuration folder <temp folder>\<maker path>\KARVEX\ of the
// test's own, made theApp's configuration folder while the test runs.
class UtilEnvLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.Path().empty());
    UseMakerPath(L"Ostrel Technology", L"Ostrel Products");
  }

  void TearDown() override { theApp.m_szConfigFolder[0] = L'\0'; }

  // The configuration folder becomes <root>\<maker path>\KARVEX\ (not
  // created), the older maker's folder <root>\<legacy path>\KARVEX.
  void UseMakerPath(const std::wstring& makerPath, const std::wstring& legacyPath) {
    m_config = m_root / makerPath / L"KARVEX";
    m_legacy = m_root / legacyPath / L"KARVEX";
    const std::wstring folder = m_config.wstring() + L"\\";
    ASSERT_LT(folder.size(), static_cast<size_t>(MAX_PATH));
    wcscpy_s(theApp.m_szConfigFolder, folder.c_str());
  }

  fs::path Current() const { return m_config / L"kxcore2026.xml"; }

  static BOOL Load(int* pFlags) {
    CUtilEnvLoad loader;
    return loader.Load(pFlags);
  }

  kxtest::TempFolder m_folder{L"kxenv"};
  const fs::path m_root = fs::path(m_folder.Path()).parent_path();  // no final backslash
  fs::path m_config, m_legacy;
};

TEST_F(UtilEnvLoadTest, NamesTheCurrentFileInTheConfigurationFolder) {
  CUtilEnvLoad loader;
  EXPECT_EQ(Current().wstring(), loader.m_strConfigPath.str());
  EXPECT_EQ(28, loader.m_nVersion);
}

// ---------------------------------------------------------------------------
// Migration order

TEST_F(UtilEnvLoadTest, ExistingCurrentFileIsNeitherReplacedNorWritten) {
  const std::string current = "<config><Common><SaveEachVigil>0</SaveEachVigil></Common></config>";
  WriteBytes(Current(), current);
  WriteBytes(m_config / L"kxcore2022.xml", kFrom2022);
  WriteBytes(m_legacy / L"kxcore15.xml", kFromLegacy);
  int flags = 0;
  EXPECT_TRUE(Load(&flags));
  EXPECT_EQ(0, flags);
  EXPECT_EQ(current, ReadBytes(Current()));
}

TEST_F(UtilEnvLoadTest, NewestOlderYearIsCopiedAndKept) {
  WriteBytes(m_config / L"kxcore2015.xml", kFrom2015);
  WriteBytes(m_config / L"kxcore2022.xml", kFrom2022);
  WriteBytes(m_legacy / L"kxcore15.xml", kFromLegacy);
  int flags = 0;
  EXPECT_TRUE(Load(&flags));
  EXPECT_EQ(kFrom2022, ReadBytes(Current()));
  EXPECT_EQ(kFrom2022, ReadBytes(m_config / L"kxcore2022.xml"));
  EXPECT_EQ(0, flags);  // SaveEachVigil 2022 is not 1
}

TEST_F(UtilEnvLoadTest, OldestYearComesBeforeTheOlderMakerFolder) {
  WriteBytes(m_config / L"kxcore2011.xml", kFrom2011);
  WriteBytes(m_legacy / L"kxcore15.xml", kFromLegacy);
  int flags = 0;
  EXPECT_TRUE(Load(&flags));
  EXPECT_EQ(kFrom2011, ReadBytes(Current()));
}

TEST_F(UtilEnvLoadTest, OlderMakerFolderIsTriedWhenNoYearIsFound) {
  WriteBytes(m_config / L"kxcore2024.xml", ConfigText("2024"));
  WriteBytes(m_legacy / L"kxcore15.xml", kFromLegacy);
  int flags = 0;
  EXPECT_TRUE(Load(&flags));
  EXPECT_EQ(kFromLegacy, ReadBytes(Current()));
  EXPECT_EQ(0, flags);
  // The older folder stays as it was.
  EXPECT_EQ(kFromLegacy, ReadBytes(m_legacy / L"kxcore15.xml"));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(m_legacy), fs::directory_iterator()));
}

// The search starts one below the loader's version, not at a fixed year.
TEST_F(UtilEnvLoadTest, SearchStartsBelowTheLoaderVersion) {
  const std::string from2021 = ConfigText("2021");
  WriteBytes(m_config / L"kxcore2022.xml", kFrom2022);
  WriteBytes(m_config / L"kxcore2021.xml", from2021);
  CUtilEnvLoad loader;
  loader.m_nVersion = 27;  // 26 + 1995: kxcore2021.xml comes first
  loader.MigrateConfig();
  EXPECT_EQ(from2021, ReadBytes(Current()));
}

// Files that no step of the migration looks for.
TEST_F(UtilEnvLoadTest, OtherNamesAreNeverCopied) {
  const fs::path strays[] = {
      m_config / L"kxcore2025.xml", m_config / L"kxcore2024.xml", m_config / L"kxcore2023.xml",
      m_config / L"kxcore2010.xml", m_config / L"kxcore15.xml",   m_config / L"kxcore2026.xml.bak",
      m_legacy / L"kxcore2022.xml", m_legacy / L"kxcore2026.xml",
  };
  for (const fs::path& stray : strays) {
    SCOPED_TRACE(stray.wstring());
    fs::remove_all(m_root);
    WriteBytes(stray, ConfigText("0"));
    int flags = 0;
    EXPECT_TRUE(Load(&flags));
    EXPECT_FALSE(fs::exists(Current()));
    EXPECT_EQ(KXENV_EDITION_SUBFOLDER, flags);  // no file: SaveEachVigil defaults to 1
  }
}

// The maker's name is replaced case-sensitively along the whole folder path.
TEST_F(UtilEnvLoadTest, OlderMakerFolderReplacesEveryOccurrence) {
  struct {
    const wchar_t* maker;
    const wchar_t* legacy;
  } const cases[] = {
      {L"Ostrel Technology\\Ostrel Technology", L"Ostrel Products\\Ostrel Products"},
      {L"Ostrel Technology Ostrel Technology", L"Ostrel Products Ostrel Products"},
      {L"ostrel technology", L"ostrel technology"},  // not the maker's name: the same folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maker);
    fs::remove_all(m_root);
    UseMakerPath(c.maker, c.legacy);
    fs::create_directories(m_config);
    WriteBytes(m_legacy / L"kxcore15.xml", kFromLegacy);
    int flags = 0;
    EXPECT_TRUE(Load(&flags));
    EXPECT_EQ(kFromLegacy, ReadBytes(Current()));
  }
}

// A configuration folder of 247 characters: the search for kxcore2026.xml
// reaches MAX_PATH, so the finder refuses it and the current file looks
// missing, while the older maker's folder is two characters shorter and its
// kxcore15.xml is found. The copy must still not replace the current file.
TEST_F(UtilEnvLoadTest, CurrentFileTooLongForTheFinderIsNotReplaced) {
  const size_t nFolder = 247;
  const std::wstring maker = L"Ostrel Technology";
  // The folder is <root>\<pad>\<maker>\KARVEX\: all of it but the padding and
  // the backslash behind it.
  const size_t nFixed = m_root.wstring().size() + 1 + maker.size() + 1 + 6 + 1;
  ASSERT_LT(nFixed, nFolder);
  const std::wstring pad(nFolder - nFixed - 1, L'p');
  UseMakerPath(pad + L"\\" + maker, pad + L"\\Ostrel Products");
  ASSERT_EQ(nFolder, wcslen(theApp.m_szConfigFolder));
  ASSERT_GE(nFolder + wcslen(L"kxcore2026.xml"), static_cast<size_t>(MAX_PATH));
  // Made through the \\?\ form, which has no length limit.
  const auto Long = [](const fs::path& path) { return fs::path(L"\\\\?\\" + path.wstring()); };
  const std::string current = ConfigText("0");
  WriteBytes(Long(Current()), current);
  WriteBytes(Long(m_legacy / L"kxcore15.xml"), kFromLegacy);

  CUtilEnvLoad loader;
  loader.MigrateConfig();
  EXPECT_EQ(current, ReadBytes(Long(Current())));
  fs::remove_all(Long(m_root));
}

TEST_F(UtilEnvLoadTest, FolderNamedLikeACandidateEndsTheMigration) {
  fs::create_directories(m_config / L"kxcore2022.xml");
  WriteBytes(m_config / L"kxcore2015.xml", kFrom2015);
  WriteBytes(m_legacy / L"kxcore15.xml", kFromLegacy);
  int flags = 0;
  EXPECT_TRUE(Load(&flags));
  EXPECT_FALSE(fs::exists(Current()));
  EXPECT_EQ(KXENV_EDITION_SUBFOLDER, flags);
}

// A failed copy is not noticed: the loader goes on as without a file.
TEST_F(UtilEnvLoadTest, CopyIntoAMissingConfigurationFolderFailsQuietly) {
  WriteBytes(m_legacy / L"kxcore15.xml", kFromLegacy);
  int flags = 0;
  EXPECT_TRUE(Load(&flags));
  EXPECT_EQ(KXENV_EDITION_SUBFOLDER, flags);
  EXPECT_FALSE(fs::exists(m_config));
  EXPECT_EQ(kFromLegacy, ReadBytes(m_legacy / L"kxcore15.xml"));
}

TEST_F(UtilEnvLoadTest, FileExistsCountsFilesAndFolders) {
  WriteBytes(m_config / L"a.xml", "x");
  EXPECT_TRUE(CUtilEnvLoad::FileExists((m_config / L"a.xml").c_str()));
  EXPECT_TRUE(CUtilEnvLoad::FileExists(m_config.c_str()));
  EXPECT_FALSE(CUtilEnvLoad::FileExists((m_config / L"b.xml").c_str()));
  EXPECT_FALSE(CUtilEnvLoad::FileExists((m_root / L"none" / L"a.xml").c_str()));
}

// ---------------------------------------------------------------------------
// Result and flag word by the current file's contents

struct OutcomeCase {
  const char* name;
  const char* file;  // nullptr: no file at all
  BOOL result;
  bool subfolder;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

const OutcomeCase kOutcomes[] = {
    {"Missing", nullptr, TRUE, true},
    {"Empty", "", TRUE, true},
    {"Vigil1", "<config><Common><SaveEachVigil>1</SaveEachVigil></Common></config>", TRUE, true},
    {"Vigil01", "<config><common><saveeachvigil>01</saveeachvigil></common></config>", TRUE, true},
    {"NoCommon", "<config><Other><SaveEachVigil>0</SaveEachVigil></Other></config>", TRUE, true},
    {"NoItem", "<config><Common><Other>0</Other></Common></config>", TRUE, true},
    {"Vigil0", "<config><Common><SaveEachVigil>0</SaveEachVigil></Common></config>", TRUE, false},
    {"Vigil2", "<config><Common><SaveEachVigil>2</SaveEachVigil></Common></config>", TRUE, false},
    {"VigilMinus1", "<config><Common><SaveEachVigil>-1</SaveEachVigil></Common></config>", TRUE,
     false},
    {"VigilText", "<config><Common><SaveEachVigil>yes</SaveEachVigil></Common></config>", TRUE,
     false},
    {"OtherRoot", "<settings><Common><SaveEachVigil>0</SaveEachVigil></Common></settings>", TRUE,
     true},
    {"Rejected", "<config><!-- never ends <Common><SaveEachVigil>0</SaveEachVigil></Common>", FALSE,
     true},
};

class UtilEnvLoadOutcomeTest : public UtilEnvLoadTest,
                               public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(UtilEnvLoadOutcomeTest, ResultAndFlagWord) {
  const OutcomeCase& c = GetParam();
  fs::create_directories(m_config);
  if (c.file) WriteBytes(Current(), c.file);
  int flags = 0x101;  // the caller's own bits stay
  EXPECT_EQ(c.result, Load(&flags));
  EXPECT_EQ(0x101 | (c.subfolder ? KXENV_EDITION_SUBFOLDER : 0), flags);
  // Loading never writes the file, nor makes one.
  if (c.file)
    EXPECT_EQ(c.file, ReadBytes(Current()));
  else
    EXPECT_FALSE(fs::exists(Current()));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, UtilEnvLoadOutcomeTest, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
