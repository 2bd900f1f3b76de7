#include <gtest/gtest.h>

#include <string>

#include "Afx.h"
#include "TestRegistry.h"

namespace {

const wchar_t kTestRoot[] = L"SOFTWARE\\KxFrameworkTest";

// Exposes the open key, to see what access the store asked for.
class CTestStore : public CSettingsStore {
 public:
  using CSettingsStore::CSettingsStore;
  using CSettingsStore::GetOpenKey;
};

// Every test works below HKCU and HKLM \SOFTWARE\KxFrameworkTest and removes
// both trees again, links included (RegDeleteTreeW would follow them).
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { TearDown(); }
  void TearDown() override {
    CSettingsStore::DeleteTree(HKEY_CURRENT_USER, kTestRoot);
    CSettingsStore::DeleteTree(HKEY_LOCAL_MACHINE, kTestRoot);
  }
  std::wstring Path(const std::wstring& rel) const { return std::wstring(kTestRoot) + L"\\" + rel; }
};

TEST_F(SettingsStoreTest, ReadByValueType) {
  const std::wstring key = Path(L"Values");
  ASSERT_TRUE(kxtest::SetRegString(HKEY_CURRENT_USER, key, L"Sz", L"C:\\Program Files\\KARVEX\\"));
  ASSERT_TRUE(
      kxtest::SetRegString(HKEY_CURRENT_USER, key, L"Expand", L"%SystemRoot%\\x", REG_EXPAND_SZ));
  ASSERT_TRUE(kxtest::SetRegString(HKEY_CURRENT_USER, key, L"Empty", L""));
  ASSERT_TRUE(kxtest::SetRegString(HKEY_CURRENT_USER, key, nullptr, L"default value"));
  const wchar_t unterminated[] = {L'a', L'b', L'c'};
  ASSERT_TRUE(kxtest::SetRegValue(HKEY_CURRENT_USER, key, L"NoTerminator", REG_SZ, unterminated,
                                  sizeof(unterminated)));
  const DWORD number = 42;
  ASSERT_TRUE(
      kxtest::SetRegValue(HKEY_CURRENT_USER, key, L"Dword", REG_DWORD, &number, sizeof(number)));
  const BYTE binary[] = {'a', 0, 'b', 0, 0, 0};
  ASSERT_TRUE(
      kxtest::SetRegValue(HKEY_CURRENT_USER, key, L"Binary", REG_BINARY, binary, sizeof(binary)));
  const wchar_t multi[] = L"one\0two\0";
  ASSERT_TRUE(
      kxtest::SetRegValue(HKEY_CURRENT_USER, key, L"Multi", REG_MULTI_SZ, multi, sizeof(multi)));

  struct Case {
    LPCWSTR name;
    BOOL ok;
    const wchar_t* text;
  } const cases[] = {
      {L"Sz", TRUE, L"C:\\Program Files\\KARVEX\\"},
      {L"Expand", TRUE, L"%SystemRoot%\\x"},  // not expanded
      {L"Empty", TRUE, L""},
      {nullptr, TRUE, L"default value"},
      {L"NoTerminator", TRUE, L"abc"},
      {L"Dword", FALSE, L""},
      {L"Binary", FALSE, L""},
      {L"Multi", FALSE, L""},
      {L"Missing", FALSE, L""},
  };
  for (BOOL readOnly : {TRUE, FALSE}) {
    CSettingsStore store(FALSE, readOnly);
    ASSERT_TRUE(store.Open(key.c_str()));
    for (const Case& c : cases) {
      CString text(L"previous");
      EXPECT_EQ(c.ok, store.Read(c.name, text)) << (c.name ? c.name : L"(default)");
      EXPECT_STREQ(c.text, text.GetString()) << (c.name ? c.name : L"(default)");
    }
  }
}

TEST_F(SettingsStoreTest, OpenAndCloseGovernRead) {
  ASSERT_TRUE(kxtest::SetRegString(HKEY_CURRENT_USER, Path(L"A"), L"v", L"in A"));
  CSettingsStore store(FALSE, TRUE);
  CString text(L"previous");
  EXPECT_FALSE(store.Read(L"v", text));  // nothing open
  EXPECT_TRUE(text.IsEmpty());

  ASSERT_TRUE(store.Open(Path(L"A").c_str()));
  EXPECT_TRUE(store.Read(L"v", text));
  EXPECT_EQ(CString(L"in A"), text);

  EXPECT_FALSE(store.Open(Path(L"Missing").c_str()));  // the old key is closed too
  EXPECT_FALSE(store.Read(L"v", text));

  ASSERT_TRUE(store.Open(Path(L"A").c_str()));
  store.Close();
  EXPECT_FALSE(store.Read(L"v", text));
  EXPECT_FALSE(store.Open(nullptr));
}

TEST_F(SettingsStoreTest, ReadOnlyStoreAsksForReadingOnly) {
  ASSERT_TRUE(kxtest::CreateRegKey(HKEY_CURRENT_USER, Path(L"Access")));
  const DWORD one = 1;
  {
    CTestStore store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(Path(L"Access").c_str()));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExW(store.GetOpenKey(), L"x", 0, REG_DWORD,
                                                  reinterpret_cast<const BYTE*>(&one), 4));
    DWORD subkeys = 99;
    EXPECT_EQ(ERROR_SUCCESS,
              RegQueryInfoKeyW(store.GetOpenKey(), nullptr, nullptr, nullptr, &subkeys, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(0u, subkeys);
  }
  {
    CTestStore store(FALSE, FALSE);
    ASSERT_TRUE(store.Open(Path(L"Access").c_str()));
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(store.GetOpenKey(), L"x", 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&one), 4));
  }
}

TEST_F(SettingsStoreTest, DeleteKeyRemovesTheWholeSubtreeAndNothingBeside) {
  ASSERT_TRUE(kxtest::SetRegString(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\8.0"), L"v", L"x"));
  ASSERT_TRUE(
      kxtest::SetRegString(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\8.0\\Deep\\Deeper"), L"w", L"y"));
  ASSERT_TRUE(kxtest::CreateRegKey(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\8.0\\Other")));
  ASSERT_TRUE(
      kxtest::SetRegString(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\8.00"), L"v", L"sibling"));
  ASSERT_TRUE(kxtest::CreateRegKey(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\80.0")));
  ASSERT_TRUE(kxtest::CreateRegKey(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\Runlot\\8.0")));

  CSettingsStore store(FALSE, FALSE);
  EXPECT_TRUE(store.DeleteKey(Path(L"kxcore\\ZR4\\8.0").c_str()));
  EXPECT_FALSE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\8.0")));
  EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\8.00")));
  EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\80.0")));
  EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4\\Runlot\\8.0")));
  EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Path(L"kxcore\\ZR4")));

  // A second time, the key is missing.
  EXPECT_FALSE(store.DeleteKey(Path(L"kxcore\\ZR4\\8.0").c_str()));
}

// A link inside the tree, or as the named key itself, goes as a key of its
// own; the key it points to, elsewhere, keeps its values and subkeys.
TEST_F(SettingsStoreTest, DeleteKeyRemovesLinksAndNotWhatTheyPointTo) {
  const struct {
    HKEY targetRoot;
    const wchar_t* link;  // below the test root
  } cases[] = {
      {HKEY_CURRENT_USER, L"Tree\\Deep\\Link"},
      {HKEY_CURRENT_USER, L"Tree"},
      {HKEY_LOCAL_MACHINE, L"Tree\\Link"},
  };
  for (const auto& c : cases) {
    const std::wstring target = Path(L"Target");
    ASSERT_TRUE(kxtest::SetRegString(c.targetRoot, target, L"v", L"kept")) << c.link;
    ASSERT_TRUE(kxtest::CreateRegKey(c.targetRoot, target + L"\\Child")) << c.link;
    ASSERT_TRUE(kxtest::CreateRegLink(HKEY_CURRENT_USER, Path(c.link),
                                      kxtest::NtKeyPath(c.targetRoot, target)))
        << c.link;
    // The link works: the target's value reads through it.
    ASSERT_EQ(L"kept", kxtest::GetRegString(HKEY_CURRENT_USER, Path(c.link), L"v")) << c.link;

    CSettingsStore store(FALSE, FALSE);
    EXPECT_TRUE(store.DeleteKey(Path(L"Tree").c_str())) << c.link;
    EXPECT_FALSE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Path(L"Tree"))) << c.link;
    EXPECT_TRUE(kxtest::RegKeyExists(c.targetRoot, target + L"\\Child")) << c.link;
    EXPECT_EQ(L"kept", kxtest::GetRegString(c.targetRoot, target, L"v")) << c.link;
    TearDown();
  }
}

TEST_F(SettingsStoreTest, DeleteKeyRefusalsAndTheirErrors) {
  ASSERT_TRUE(kxtest::CreateRegKey(HKEY_CURRENT_USER, Path(L"Keep")));
  CSettingsStore readOnly(FALSE, TRUE);
  EXPECT_FALSE(readOnly.DeleteKey(Path(L"Keep").c_str()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Path(L"Keep")));

  CSettingsStore writable(FALSE, FALSE);
  EXPECT_FALSE(writable.DeleteKey(L""));  // would name the root itself
  EXPECT_FALSE(writable.DeleteKey(nullptr));
  EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Path(L"Keep")));
  EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, L"SOFTWARE"));

  // A key that is not there is told apart from one that stayed.
  EXPECT_FALSE(writable.DeleteKey(Path(L"Missing").c_str()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

TEST_F(SettingsStoreTest, DeleteKeyClosesTheOpenKey) {
  ASSERT_TRUE(kxtest::SetRegString(HKEY_CURRENT_USER, Path(L"Open"), L"v", L"x"));
  ASSERT_TRUE(kxtest::CreateRegKey(HKEY_CURRENT_USER, Path(L"Other")));
  CSettingsStore store(FALSE, FALSE);
  ASSERT_TRUE(store.Open(Path(L"Open").c_str()));
  EXPECT_TRUE(store.DeleteKey(Path(L"Other").c_str()));
  CString text;
  EXPECT_FALSE(store.Read(L"v", text));
}

TEST_F(SettingsStoreTest, AdminChoosesTheMachineRoot) {
  ASSERT_TRUE(kxtest::SetRegString(HKEY_LOCAL_MACHINE, Path(L"Machine"), L"InstallDir64",
                                   L"C:\\Machine\\"));
  ASSERT_TRUE(
      kxtest::SetRegString(HKEY_CURRENT_USER, Path(L"Machine"), L"InstallDir64", L"C:\\User\\"));
  CString text;
  CSettingsStore machine(TRUE, TRUE);
  EXPECT_EQ(HKEY_LOCAL_MACHINE, machine.GetRootKey());
  ASSERT_TRUE(machine.Open(Path(L"Machine").c_str()));
  EXPECT_TRUE(machine.Read(L"InstallDir64", text));
  EXPECT_EQ(CString(L"C:\\Machine\\"), text);

  CSettingsStore user(FALSE, TRUE);
  EXPECT_EQ(HKEY_CURRENT_USER, user.GetRootKey());
  ASSERT_TRUE(user.Open(Path(L"Machine").c_str()));
  EXPECT_TRUE(user.Read(L"InstallDir64", text));
  EXPECT_EQ(CString(L"C:\\User\\"), text);

  // DeleteKey's own bAdmin reaches the machine root from a user store.
  CSettingsStore writable(FALSE, FALSE);
  EXPECT_TRUE(writable.DeleteKey(Path(L"Machine").c_str(), TRUE));
  EXPECT_FALSE(kxtest::RegKeyExists(HKEY_LOCAL_MACHINE, Path(L"Machine")));
  EXPECT_TRUE(kxtest::RegKeyExists(HKEY_CURRENT_USER, Path(L"Machine")));
}

}  // namespace
