#include <gtest/gtest.h>

#include <set>
#include <string>

#include "KeyDeletionFault.h"
#include "TestRegistry.h"
#include "UtilCleanReport.h"
#include "UtilRegEnv.h"

namespace {

const wchar_t kMaker[] = L"SOFTWARE\\Ostrel Technology";

std::wstring Under(const std::wstring& rel) { return std::wstring(kMaker) + L"\\" + rel; }

void CreateSettings(const std::wstring& rel) {
  ASSERT_TRUE(kxtest::CreateSettingsKey(HKEY_CURRENT_USER, Under(rel)));
}

bool UserKeyExists(const std::wstring& rel) {
  return kxtest::RegKeyExists(HKEY_CURRENT_USER, Under(rel));
}

// Every key below HKCU\SOFTWARE\Ostrel Technology, with its value count.
void Collect(HKEY parent, const std::wstring& path, std::set<std::wstring>& out) {
  CRegistryKey key;
  if (key.Open(parent, path.c_str(), KEY_READ) != ERROR_SUCCESS) return;
  DWORD values = 0;
  RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                   nullptr, nullptr, nullptr, nullptr);
  out.insert(path + L" #" + std::to_wstring(values));
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD len = ARRAYSIZE(name);
    if (RegEnumKeyExW(key.Get(), i, name, &len, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    Collect(parent, path + L"\\" + name, out);
  }
}

std::set<std::wstring> UserTree() {
  std::set<std::wstring> keys;
  Collect(HKEY_CURRENT_USER, kMaker, keys);
  return keys;
}

// A key outside the maker's, for registry links to point to.
const wchar_t kElsewhere[] = L"SOFTWARE\\KxLinkTarget";

// Each test starts without HKCU\SOFTWARE\Ostrel Technology and
// HKLM\SOFTWARE\Ostrel Technology and removes both again, links as
// themselves (RegDeleteTreeW would follow them), and the links' target.
class UtilRegEnvTest : public ::testing::Test {
 protected:
  void SetUp() override { TearDown(); }
  void TearDown() override {
    CSettingsStore::DeleteTree(HKEY_CURRENT_USER, kMaker);
    CSettingsStore::DeleteTree(HKEY_LOCAL_MACHINE, kMaker);
    CSettingsStore::DeleteTree(HKEY_CURRENT_USER, kElsewhere);
  }
  CUtilRegEnv m_env;
};

// ---------------------------------------------------------------------------
// Key paths

TEST_F(UtilRegEnvTest, Members) {
  struct Case {
    CString CUtilRegEnv::*member;
    const wchar_t* value;
  } const cases[] = {
      {&CUtilRegEnv::m_strRoot, L"SOFTWARE\\Ostrel Technology"},
      {&CUtilRegEnv::m_strVortelKey, L"SOFTWARE\\Ostrel Technology\\KARVEX\\VORTEL"},
      {&CUtilRegEnv::m_strPentarKey, L"SOFTWARE\\Ostrel Technology\\KARVEX\\PENTAR"},
      {&CUtilRegEnv::m_strFendaKey, L"SOFTWARE\\Ostrel Technology\\KARVEX\\FENDA"},
      {&CUtilRegEnv::m_strRotekKey, L"SOFTWARE\\Ostrel Technology\\KARVEX\\ROTEK"},
      {&CUtilRegEnv::m_strIvoKey, L"SOFTWARE\\Ostrel Technology\\KARVEX Ivo"},
      {&CUtilRegEnv::m_strZR4Key, L"SOFTWARE\\Ostrel Technology\\KARVEX ZR4"},
      {&CUtilRegEnv::m_strDemoDataKey, L"SOFTWARE\\Ostrel Technology\\KARVEX DemoData"},
      {&CUtilRegEnv::m_strSimDeskKey, L"SOFTWARE\\Ostrel Technology\\SimDesk"},
      {&CUtilRegEnv::m_strCoreKey, L"\\kxcore"},
      {&CUtilRegEnv::m_strQueueDeskKey, L"\\QueueDesk"},
      {&CUtilRegEnv::m_strInstallDirValue, L"InstallDir64"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.value, (m_env.*c.member).GetString());
}

TEST_F(UtilRegEnvTest, BuildSettingsKeyPath) {
  struct Case {
    int type;
    int version;
    BOOL runlot;
    const wchar_t* path;  // nullptr: refused
  } const cases[] = {
      {0, 8, FALSE, L"SOFTWARE\\Ostrel Technology\\kxcore\\VORTEL\\8.0"},
      {0, 8, TRUE, L"SOFTWARE\\Ostrel Technology\\kxcore\\VORTEL\\Runlot\\8.0"},
      {1, 8, FALSE, L"SOFTWARE\\Ostrel Technology\\kxcore\\PENTAR\\8.0"},
      {1, 8, TRUE, L"SOFTWARE\\Ostrel Technology\\kxcore\\PENTAR\\Runlot\\8.0"},
      {2, 8, FALSE, L"SOFTWARE\\Ostrel Technology\\kxcore\\ROTEK\\8.0"},
      {2, 8, TRUE, L"SOFTWARE\\Ostrel Technology\\kxcore\\ROTEK\\8.0"},  // no Runlot
      {3, 8, FALSE, L"SOFTWARE\\Ostrel Technology\\kxcore\\FENDA\\8.0"},
      {3, 8, TRUE, L"SOFTWARE\\Ostrel Technology\\kxcore\\FENDA\\8.0"},
      {4, 8, FALSE, L"SOFTWARE\\Ostrel Technology\\kxcore\\Ivo\\8.0"},
      {4, 8, TRUE, L"SOFTWARE\\Ostrel Technology\\kxcore\\Ivo\\Runlot\\8.0"},
      {7, 8, FALSE, L"SOFTWARE\\Ostrel Technology\\kxcore\\ZR4\\8.0"},
      {7, 8, TRUE, L"SOFTWARE\\Ostrel Technology\\kxcore\\ZR4\\Runlot\\8.0"},
      {7, 2, 2, L"SOFTWARE\\Ostrel Technology\\kxcore\\ZR4\\Runlot\\2.0"},  // any non-zero
      {7, 99, FALSE, L"SOFTWARE\\Ostrel Technology\\kxcore\\ZR4\\99.0"},    // bounds not looked at
      {7, -1, FALSE, L"SOFTWARE\\Ostrel Technology\\kxcore\\ZR4\\-1.0"},
      {5, 8, FALSE, nullptr},
      {6, 8, TRUE, nullptr},
      {-1, 8, FALSE, nullptr},
      {8, 8, FALSE, nullptr},
  };
  for (const Case& c : cases) {
    CString path(L"untouched");
    EXPECT_EQ(c.path != nullptr,
              m_env.BuildSettingsKeyPath(path, c.type, c.version, c.runlot) != FALSE)
        << c.type << "/" << c.version;
    EXPECT_STREQ(c.path ? c.path : L"untouched", path.GetString()) << c.type << "/" << c.version;
  }
}

// ---------------------------------------------------------------------------
// DeleteSettingsKey

TEST_F(UtilRegEnvTest, DeleteSettingsKeyVersionBoundsAndPaths) {
  struct Case {
    int type;
    int version;
    BOOL runlot;
    const wchar_t* key;  // below the maker's key, created first
    BOOL deleted;
  } const cases[] = {
      {7, 8, FALSE, L"kxcore\\ZR4\\8.0", TRUE},
      {7, 1, FALSE, L"kxcore\\ZR4\\1.0", TRUE},
      {7, 9, FALSE, L"kxcore\\ZR4\\9.0", FALSE},
      {7, 0, FALSE, L"kxcore\\ZR4\\0.0", FALSE},
      {7, -1, FALSE, L"kxcore\\ZR4\\-1.0", FALSE},
      {7, 8, TRUE, L"kxcore\\ZR4\\Runlot\\8.0", TRUE},
      {7, 9, TRUE, L"kxcore\\ZR4\\Runlot\\9.0", FALSE},
      {4, 15, FALSE, L"kxcore\\Ivo\\15.0", TRUE},
      {4, 16, FALSE, L"kxcore\\Ivo\\16.0", FALSE},
      {4, 15, TRUE, L"kxcore\\Ivo\\Runlot\\15.0", TRUE},
      {4, 0, TRUE, L"kxcore\\Ivo\\Runlot\\0.0", FALSE},
      {0, 28, FALSE, L"kxcore\\VORTEL\\28.0", TRUE},
      {0, 29, FALSE, L"kxcore\\VORTEL\\29.0", FALSE},
      {0, 1, TRUE, L"kxcore\\VORTEL\\Runlot\\1.0", TRUE},
      {1, 28, TRUE, L"kxcore\\PENTAR\\Runlot\\28.0", TRUE},
      {1, 29, FALSE, L"kxcore\\PENTAR\\29.0", FALSE},
      {1, 0, FALSE, L"kxcore\\PENTAR\\0.0", FALSE},
      {2, 28, FALSE, L"kxcore\\ROTEK\\28.0", TRUE},
      {2, 29, FALSE, L"kxcore\\ROTEK\\29.0", FALSE},
      {2, 8, TRUE, L"kxcore\\ROTEK\\8.0", TRUE},  // ROTEK has no Runlot key
      {3, 28, TRUE, L"kxcore\\FENDA\\28.0", TRUE},
      {3, 29, FALSE, L"kxcore\\FENDA\\29.0", FALSE},
      {3, -5, FALSE, L"kxcore\\FENDA\\-5.0", FALSE},
  };
  for (const Case& c : cases) {
    CreateSettings(c.key);
    EXPECT_EQ(c.deleted, m_env.DeleteSettingsKey(c.type, c.version, c.runlot))
        << c.type << "/" << c.version << "/" << c.runlot;
    EXPECT_EQ(!c.deleted, UserKeyExists(c.key)) << c.type << "/" << c.version << "/" << c.runlot;
    TearDown();
  }
}

TEST_F(UtilRegEnvTest, DeletionsTouchOnlyTheirOwnKey) {
  // The edition's keys, their look-alike neighbours and another edition's.
  for (const wchar_t* key :
       {L"kxcore\\ZR4\\8.0", L"kxcore\\ZR4\\8.00", L"kxcore\\ZR4\\80.0", L"kxcore\\ZR4\\7.0",
        L"kxcore\\ZR4\\Runlot\\8.0", L"kxcore\\ZR4\\Runlot\\8.00", L"kxcore\\Ivo\\8.0",
        L"kxcore\\Ivo\\Runlot\\8.0", L"QueueDesk\\ZR4\\3.0", L"QueueDesk\\ZR4\\3.00",
        L"QueueDesk\\ZR4\\8.0", L"QueueDesk\\Ivo\\3.0"})
    CreateSettings(key);
  ASSERT_TRUE(kxtest::SetRegString(HKEY_CURRENT_USER, Under(L"kxcore\\ZR4"), L"Edition", L"kept"));

  struct Step {
    const char* what;
    BOOL (*run)(CUtilRegEnv&);
    const wchar_t* gone;
  } const steps[] = {
      {"Runlot first", [](CUtilRegEnv& e) { return e.DeleteSettingsKey(7, 8, TRUE); },
       L"kxcore\\ZR4\\Runlot\\8.0"},
      {"main program", [](CUtilRegEnv& e) { return e.DeleteSettingsKey(7, 8, FALSE); },
       L"kxcore\\ZR4\\8.0"},
      {"QueueDesk", [](CUtilRegEnv& e) { return e.DeleteQueueDeskKey(7); }, L"QueueDesk\\ZR4\\3.0"},
  };
  std::set<std::wstring> expected = UserTree();
  for (const Step& s : steps) {
    ASSERT_TRUE(UserKeyExists(s.gone)) << s.what;
    EXPECT_TRUE(s.run(m_env)) << s.what;
    // Exactly the key and its subtree are gone.
    const std::wstring prefix = Under(s.gone);
    for (auto it = expected.begin(); it != expected.end();) {
      const bool below = it->compare(0, prefix.size(), prefix) == 0 &&
                         (it->size() == prefix.size() || (*it)[prefix.size()] == L'\\' ||
                          (*it)[prefix.size()] == L' ');
      it = below ? expected.erase(it) : std::next(it);
    }
    EXPECT_EQ(expected, UserTree()) << s.what;
  }
  EXPECT_TRUE(UserKeyExists(L"kxcore\\ZR4\\8.00"));
  EXPECT_TRUE(UserKeyExists(L"kxcore\\ZR4\\Runlot\\8.00"));
  EXPECT_TRUE(UserKeyExists(L"kxcore\\Ivo\\8.0"));
}

TEST_F(UtilRegEnvTest, MainProgramKeySurvivesItsRunlotDeletionAndTheOtherWayRound) {
  CreateSettings(L"kxcore\\ZR4\\8.0");
  CreateSettings(L"kxcore\\ZR4\\Runlot\\8.0");
  EXPECT_TRUE(m_env.DeleteSettingsKey(7, 8, FALSE));
  EXPECT_TRUE(UserKeyExists(L"kxcore\\ZR4\\Runlot\\8.0\\Recent\\Files"));
  TearDown();
  CreateSettings(L"kxcore\\ZR4\\8.0");
  CreateSettings(L"kxcore\\ZR4\\Runlot\\8.0");
  EXPECT_TRUE(m_env.DeleteSettingsKey(7, 8, TRUE));
  EXPECT_TRUE(UserKeyExists(L"kxcore\\ZR4\\8.0\\Recent\\Files"));
  EXPECT_TRUE(UserKeyExists(L"kxcore\\ZR4\\Runlot"));
}

TEST_F(UtilRegEnvTest, RefusedTypesAndMissingKeysChangeNothing) {
  // Whatever a refused type could have been taken to mean.
  for (const wchar_t* key :
       {L"kxcore\\8.0", L"kxcore\\Runlot\\8.0", L"kxcore\\DemoData\\8.0", L"kxcore\\SimDesk\\8.0",
        L"QueueDesk\\3.0", L"QueueDesk\\ROTEK\\3.0", L"QueueDesk\\FENDA\\3.0",
        L"QueueDesk\\DemoData\\3.0", L"QueueDesk\\SimDesk\\3.0", L"KARVEX DemoData\\8.0",
        L"SimDesk\\8.0", L"kxcore\\ROTEK\\Runlot\\8.0", L"kxcore\\FENDA\\Runlot\\8.0"})
    CreateSettings(key);
  const std::set<std::wstring> before = UserTree();
  for (int type : {5, 6, -1, 8, 100}) {
    for (int version : {1, 8}) {
      EXPECT_FALSE(m_env.DeleteSettingsKey(type, version, FALSE)) << type;
      EXPECT_FALSE(m_env.DeleteSettingsKey(type, version, TRUE)) << type;
    }
  }
  for (int type : {2, 3, 5, 6, -1, 8}) EXPECT_FALSE(m_env.DeleteQueueDeskKey(type)) << type;
  // Keys that do not exist.
  EXPECT_FALSE(m_env.DeleteSettingsKey(7, 8, FALSE));
  EXPECT_FALSE(m_env.DeleteSettingsKey(7, 8, TRUE));
  EXPECT_FALSE(m_env.DeleteQueueDeskKey(7));
  EXPECT_EQ(before, UserTree());
}

// A registry link in a settings subtree goes with the subtree; the key it
// points to, outside everything the model names, keeps its values and keys.
TEST_F(UtilRegEnvTest, DeletionsRemoveLinksAndNotWhatTheyPointTo) {
  struct Case {
    const char* what;
    const wchar_t* settings;  // the key deleted, below the maker's key
    const wchar_t* link;      // the link, the same or below it
    BOOL (*run)(CUtilRegEnv&);
  } const cases[] = {
      {"inside the main program's key", L"kxcore\\ZR4\\8.0", L"kxcore\\ZR4\\8.0\\Link",
       [](CUtilRegEnv& e) { return e.DeleteSettingsKey(7, 8, FALSE); }},
      {"deep inside the Runlot key", L"kxcore\\ZR4\\Runlot\\8.0",
       L"kxcore\\ZR4\\Runlot\\8.0\\Recent\\Files\\Link",
       [](CUtilRegEnv& e) { return e.DeleteSettingsKey(7, 8, TRUE); }},
      {"the Runlot key itself", nullptr, L"kxcore\\ZR4\\Runlot\\8.0",
       [](CUtilRegEnv& e) { return e.DeleteSettingsKey(7, 8, TRUE); }},
      {"inside the QueueDesk key", L"QueueDesk\\ZR4\\3.0", L"QueueDesk\\ZR4\\3.0\\Link",
       [](CUtilRegEnv& e) { return e.DeleteQueueDeskKey(7); }},
  };
  const std::wstring target = std::wstring(kElsewhere) + L"\\Settings";
  for (const Case& c : cases) {
    ASSERT_TRUE(kxtest::SetRegString(HKEY_CURRENT_USER, target, L"Window", L"kept")) << c.what;
    ASSERT_TRUE(kxtest::CreateRegKey(HKEY_CURRENT_USER, target + L"\\Recent")) << c.what;
    if (c.settings) CreateSettings(c.settings);
    ASSERT_TRUE(kxtest::CreateRegLink(HKEY_CURRENT_USER, Under(c.link),
                                      kxtest::NtKeyPath(HKEY_CURRENT_USER, target)))
        << c.what;
    ASSERT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Under(c.link) + L"\\Recent"))
        << c.what << ": the link does not lead to its target";

    EXPECT_TRUE(c.run(m_env)) << c.what;
    EXPECT_FALSE(UserKeyExists(c.settings ? c.settings : c.link)) << c.what;
    EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, target + L"\\Recent")) << c.what;
    EXPECT_EQ(L"kept", kxtest::GetRegString(HKEY_CURRENT_USER, target, L"Window")) << c.what;
    TearDown();
  }
}

// A deletion reports the key it names when that key is still there
// afterwards; a key that was not there, or that the arguments refuse, is no
// failure and goes unreported.
TEST_F(UtilRegEnvTest, KeysThatStayGoIntoTheReport) {
  CreateSettings(L"kxcore\\ZR4\\8.0");
  CreateSettings(L"kxcore\\ZR4\\9.0");
  CreateSettings(L"QueueDesk\\ZR4\\3.0");
  kxtest::KeyDeletionFault fault(HKEY_CURRENT_USER, Under(L"kxcore\\ZR4\\8.0"),
                                 ERROR_ACCESS_DENIED);
  CUtilCleanReport report;
  EXPECT_FALSE(m_env.DeleteSettingsKey(7, 8, FALSE, &report));
  EXPECT_FALSE(m_env.DeleteSettingsKey(7, 8, TRUE, &report));   // not there
  EXPECT_FALSE(m_env.DeleteSettingsKey(7, 9, FALSE, &report));  // refused version
  EXPECT_TRUE(m_env.DeleteQueueDeskKey(7, &report));
  EXPECT_STREQ(
      L"Access to HKEY_CURRENT_USER\\SOFTWARE\\Ostrel Technology\\kxcore\\ZR4\\8.0 was "
      L"denied.",
      report.GetText().GetString());
  EXPECT_TRUE(UserKeyExists(L"kxcore\\ZR4\\8.0"));
  EXPECT_TRUE(UserKeyExists(L"kxcore\\ZR4\\9.0"));
  EXPECT_FALSE(UserKeyExists(L"QueueDesk\\ZR4\\3.0"));
}

// ---------------------------------------------------------------------------
// DeleteQueueDeskKey

TEST_F(UtilRegEnvTest, DeleteQueueDeskKeyAlwaysVersion3) {
  struct Case {
    int type;
    const wchar_t* key;
  } const cases[] = {
      {0, L"QueueDesk\\VORTEL\\3.0"},
      {1, L"QueueDesk\\PENTAR\\3.0"},
      {4, L"QueueDesk\\Ivo\\3.0"},
      {7, L"QueueDesk\\ZR4\\3.0"},
  };
  for (const Case& c : cases) {
    CreateSettings(c.key);
    CreateSettings(std::wstring(c.key, wcslen(c.key) - 3) + L"8.0");
    EXPECT_TRUE(m_env.DeleteQueueDeskKey(c.type)) << c.type;
    EXPECT_FALSE(UserKeyExists(c.key)) << c.type;
    EXPECT_TRUE(UserKeyExists(std::wstring(c.key, wcslen(c.key) - 3) + L"8.0")) << c.type;
    EXPECT_FALSE(m_env.DeleteQueueDeskKey(c.type)) << c.type;  // gone now
    TearDown();
  }
}

// ---------------------------------------------------------------------------
// GetInstallDir

TEST_F(UtilRegEnvTest, GetInstallDirReadsTheTypesMachineKey) {
  struct Case {
    int type;
    const wchar_t* key;
  } const cases[] = {
      {0, L"KARVEX\\VORTEL"}, {1, L"KARVEX\\PENTAR"},  {2, L"KARVEX\\ROTEK"}, {3, L"KARVEX\\FENDA"},
      {4, L"KARVEX Ivo"},     {5, L"KARVEX DemoData"}, {6, L"SimDesk"},       {7, L"KARVEX ZR4"},
  };
  // Every key holds a folder of its own, so a wrong key shows.
  for (const Case& c : cases)
    ASSERT_TRUE(kxtest::SetRegString(HKEY_LOCAL_MACHINE, Under(std::wstring(c.key) + L"\\8.0"),
                                     L"InstallDir64",
                                     std::wstring(L"C:\\Program Files\\") + c.key + L"\\"));
  ASSERT_TRUE(kxtest::SetRegString(HKEY_LOCAL_MACHINE, Under(L"KARVEX ZR4\\12.3"), L"InstallDir64",
                                   L"D:\\ZR4 12.3"));
  ASSERT_TRUE(kxtest::SetRegString(HKEY_LOCAL_MACHINE, Under(L"KARVEX Ivo\\8.1"), L"InstallDir64",
                                   L"%ProgramFiles%\\Ivo\\\\", REG_EXPAND_SZ));

  for (const Case& c : cases) {
    CString dir(L"previous");
    EXPECT_TRUE(m_env.GetInstallDir(c.type, 8, 0, dir)) << c.type;
    EXPECT_EQ(std::wstring(L"C:\\Program Files\\") + c.key + L"\\", dir.str()) << c.type;
  }
  CString dir;
  EXPECT_TRUE(m_env.GetInstallDir(7, 12, 3, dir));
  EXPECT_EQ(CString(L"D:\\ZR4 12.3"), dir);
  // Delivered as stored: not expanded, backslashes as they are.
  EXPECT_TRUE(m_env.GetInstallDir(4, 8, 1, dir));
  EXPECT_EQ(CString(L"%ProgramFiles%\\Ivo\\\\"), dir);
}

TEST_F(UtilRegEnvTest, GetInstallDirFailures) {
  ASSERT_TRUE(kxtest::SetRegString(HKEY_LOCAL_MACHINE, Under(L"KARVEX ZR4\\8.0"), L"InstallDir64",
                                   L"C:\\ZR4\\"));
  ASSERT_TRUE(kxtest::SetRegString(HKEY_LOCAL_MACHINE, Under(L"KARVEX ZR4\\0.0"), L"InstallDir64",
                                   L"C:\\ZR4 0\\"));
  ASSERT_TRUE(kxtest::SetRegString(HKEY_LOCAL_MACHINE, Under(L"KARVEX ZR4\\8.-1"), L"InstallDir64",
                                   L"C:\\ZR4 -1\\"));
  ASSERT_TRUE(kxtest::CreateRegKey(HKEY_LOCAL_MACHINE, Under(L"KARVEX ZR4\\7.0")));  // no value
  const DWORD number = 5;
  ASSERT_TRUE(kxtest::SetRegValue(HKEY_LOCAL_MACHINE, Under(L"KARVEX ZR4\\6.0"), L"InstallDir64",
                                  REG_DWORD, &number, sizeof(number)));
  ASSERT_TRUE(kxtest::SetRegString(HKEY_LOCAL_MACHINE, Under(L"KARVEX ZR4\\5.0"), L"InstallDir",
                                   L"C:\\wrong name\\"));
  // The user's hive is not where the machine-wide keys are read.
  ASSERT_TRUE(kxtest::SetRegString(HKEY_CURRENT_USER, Under(L"KARVEX ZR4\\4.0"), L"InstallDir64",
                                   L"C:\\user\\"));

  struct Case {
    int type;
    int version;
    int minor;
    const wchar_t* after;  // the out string afterwards
  } const cases[] = {
      {7, 0, 0, L"keep"},                        // refused: version
      {7, -1, 0, L"keep"}, {7, 8, -1, L"keep"},  // refused: minor
      {-1, 8, 0, L"keep"},                       // refused: type
      {8, 8, 0, L"keep"},  {7, 9, 0, L"keep"},   // no key
      {7, 4, 0, L"keep"},                        // only in the user's hive
      {7, 7, 0, L""},                            // key without the value
      {7, 6, 0, L""},                            // a number
      {7, 5, 0, L""},                            // another value name
  };
  for (const Case& c : cases) {
    CString dir(L"keep");
    EXPECT_FALSE(m_env.GetInstallDir(c.type, c.version, c.minor, dir))
        << c.type << "/" << c.version << "/" << c.minor;
    EXPECT_STREQ(c.after, dir.GetString()) << c.type << "/" << c.version << "/" << c.minor;
  }
}

}  // namespace
