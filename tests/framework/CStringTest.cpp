#include <gtest/gtest.h>

#include <string>

#include "Afx.h"
#include "TestEnv.h"

namespace {

// ---------------------------------------------------------------------------
// Format

struct FormatCase {
  const char* name;
  CString (*make)();
  const wchar_t* expected;
};

CString Fmt(LPCWSTR format, ...) {
  CString s(L"previous content");
  va_list args;
  va_start(args, format);
  s.FormatV(format, args);
  va_end(args);
  return s;
}

const FormatCase kFormatCases[] = {
    {"wide %s", [] { return Fmt(L"<%s>", L"abc"); }, L"<abc>"},
    {"two %s joined", [] { return Fmt(L"%s%s", L"C:\\data\\", L"kxcore2026.xml"); },
     L"C:\\data\\kxcore2026.xml"},
    {"settings version", [] { return Fmt(L"\\%ld.0", 8L); }, L"\\8.0"},
    {"negative version", [] { return Fmt(L"\\%ld.0", -1L); }, L"\\-1.0"},
    {"title version", [] { return Fmt(L"[%ld]", 8L); }, L"[8]"},
    {"title negative", [] { return Fmt(L"[%ld]", -1L); }, L"[-1]"},
    {"version and minor", [] { return Fmt(L"\\%ld.%ld", 8L, 0L); }, L"\\8.0"},
    {"%4d fills", [] { return Fmt(L"kxcore%4d.xml", 2026); }, L"kxcore2026.xml"},
    {"%4d pads", [] { return Fmt(L"[%4d]", 7); }, L"[   7]"},
    {"%4d never cuts", [] { return Fmt(L"[%4d]", 123456); }, L"[123456]"},
    {"%2d", [] { return Fmt(L"kxcore%2d.xml", 15); }, L"kxcore15.xml"},
    {"%2d pads", [] { return Fmt(L"[%2d]", 5); }, L"[ 5]"},
    {"%d and %%", [] { return Fmt(L"%d%%", 50); }, L"50%"},
    {"%c wide", [] { return Fmt(L"%c", L'\x00DF'); }, L"\x00DF"},
    {"non-ASCII %s", [] { return Fmt(L"%s", L"Gr\x00FC\x00DF"); }, L"Gr\x00FC\x00DF"},
    {"empty format", [] { return Fmt(L""); }, L""},
    {"empty argument", [] { return Fmt(L"%s", L""); }, L""},
};

TEST(CStringFormat, Table) {
  for (const FormatCase& c : kFormatCases) {
    EXPECT_STREQ(c.expected, c.make().GetString()) << c.name;
  }
}

TEST(CStringFormat, ReplacesContentAndAppendFormatAppends) {
  CString s(L"old");
  s.Format(L"%d", 1);
  EXPECT_EQ(CString(L"1"), s);
  s.AppendFormat(L"-%s", L"two");
  EXPECT_EQ(CString(L"1-two"), s);
}

TEST(CStringFormat, ItselfAsArgument) {
  CString s(L"abc");
  s.Format(L"%s|%s", s.GetString(), s.GetString());
  EXPECT_EQ(CString(L"abc|abc"), s);
}

TEST(CStringFormat, LongResultIsNotCut) {
  std::wstring big(10000, L'x');
  CString s;
  s.Format(L"%s!", big.c_str());
  ASSERT_EQ(10001, s.GetLength());
  EXPECT_EQ(big + L"!", s.str());
}

// ---------------------------------------------------------------------------
// Value semantics, operators, comparison

TEST(CString, CopiesAreIndependent) {
  CString a(L"shared?");
  CString b = a;
  b += L"!";
  b.SetAt(0, L'S');
  LPWSTR p = a.GetBuffer(20);
  p[0] = L'X';
  a.ReleaseBuffer();
  EXPECT_EQ(CString(L"Xhared?"), a);
  EXPECT_EQ(CString(L"Shared?!"), b);
}

TEST(CString, NullAndEmpty) {
  CString fromNull(static_cast<LPCWSTR>(nullptr));
  EXPECT_TRUE(fromNull.IsEmpty());
  EXPECT_STREQ(L"", fromNull.GetString());
  CString s(L"x");
  s += static_cast<LPCWSTR>(nullptr);
  EXPECT_EQ(CString(L"x"), s);
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(0, s.GetLength());
}

TEST(CString, Concatenation) {
  CString root(L"SOFTWARE\\Ostrel Technology");
  CString path = root + L"\\kxcore" + CString(L"\\ZR4") + L'\\' + L"8.0";
  EXPECT_EQ(CString(L"SOFTWARE\\Ostrel Technology\\kxcore\\ZR4\\8.0"), path);
  EXPECT_EQ(CString(L"SOFTWARE\\Ostrel Technology"), root);
  EXPECT_EQ(CString(L">x"), L">" + CString(L"x"));
}

TEST(CString, Comparison) {
  const CString a(L"abc");
  EXPECT_TRUE(a == L"abc");
  EXPECT_TRUE(L"abc" == a);
  EXPECT_TRUE(a != L"ABC");
  EXPECT_TRUE(a != CString(L"abcd"));
  EXPECT_EQ(0, a.Compare(L"abc"));
  EXPECT_LT(a.Compare(L"abd"), 0);
  EXPECT_GT(a.Compare(L"ab"), 0);
  EXPECT_GT(a.Compare(nullptr), 0);
  EXPECT_LT(a.Compare(L"abc\x00E9"), 0);
  EXPECT_NE(0, a.Compare(L"ABC"));
  EXPECT_EQ(0, a.CompareNoCase(L"ABC"));
}

// ---------------------------------------------------------------------------
// Searching, replacing, cutting

TEST(CString, Find) {
  const CString s(L"kxcore.exe mykxcore.exe");
  EXPECT_EQ(0, s.Find(L"kxcore.exe"));
  EXPECT_EQ(13, s.Find(L"kxcore.exe", 1));
  EXPECT_EQ(-1, s.Find(L"KXCORE.EXE"));
  EXPECT_EQ(6, s.Find(L'.'));
  EXPECT_EQ(19, s.ReverseFind(L'.'));
  EXPECT_EQ(-1, s.Find(L'k', 100));
  EXPECT_EQ(-1, s.Find(L'k', -1));
  EXPECT_EQ(-1, s.Find(static_cast<LPCWSTR>(nullptr)));
}

struct ReplaceCase {
  const wchar_t* text;
  const wchar_t* oldText;
  const wchar_t* newText;
  int count;
  const wchar_t* expected;
};

const ReplaceCase kReplaceCases[] = {
    {L"C:\\Ostrel Technology\\x\\Ostrel Technology\\", L"Ostrel Technology", L"Ostrel Products", 2,
     L"C:\\Ostrel Products\\x\\Ostrel Products\\"},
    {L"C:\\ostrel technology\\", L"Ostrel Technology", L"Ostrel Products", 0,
     L"C:\\ostrel technology\\"},
    {L"aaaa", L"aa", L"a", 2, L"aa"},  // not overlapping, left to right
    {L"aaa", L"aa", L"b", 1, L"ba"},
    {L"a", L"a", L"aa", 1, L"aa"},   // the new text is not searched again
    {L"abc", L"", L"x", 0, L"abc"},  // empty old text: nothing to replace
    {L"abc", L"b", L"", 1, L"ac"},
    {L"abc", L"b", nullptr, 1, L"ac"},
    {L"", L"a", L"b", 0, L""},
};

TEST(CString, ReplaceTable) {
  for (const ReplaceCase& c : kReplaceCases) {
    CString s(c.text);
    EXPECT_EQ(c.count, s.Replace(c.oldText, c.newText)) << c.text << " / " << c.oldText;
    EXPECT_STREQ(c.expected, s.GetString()) << c.text << " / " << c.oldText;
  }
  CString s(L"a/b/c");
  EXPECT_EQ(2, s.Replace(L'/', L'\\'));
  EXPECT_EQ(CString(L"a\\b\\c"), s);
}

TEST(CString, LeftMidRightClamp) {
  const CString s(L"abcdef");
  EXPECT_EQ(CString(L"ab"), s.Left(2));
  EXPECT_EQ(CString(L"abcdef"), s.Left(100));
  EXPECT_EQ(CString(L""), s.Left(-1));
  EXPECT_EQ(CString(L"cdef"), s.Mid(2));
  EXPECT_EQ(CString(L"cd"), s.Mid(2, 2));
  EXPECT_EQ(CString(L"ef"), s.Mid(4, 100));
  EXPECT_EQ(CString(L""), s.Mid(6));
  EXPECT_EQ(CString(L"ab"), s.Mid(-3, 2));
  EXPECT_EQ(CString(L"ef"), s.Right(2));
  EXPECT_EQ(CString(L"abcdef"), s.Right(7));
  EXPECT_EQ(CString(L""), s.Right(0));
}

TEST(CString, BufferForWin32) {
  CString path;
  DWORD n = GetModuleFileNameW(nullptr, path.GetBuffer(MAX_PATH), MAX_PATH);
  path.ReleaseBuffer();
  ASSERT_GT(n, 0u);
  EXPECT_EQ(static_cast<int>(n), path.GetLength());
  EXPECT_EQ(path.GetLength() - 4, path.Find(L".exe"));

  CString cut(L"abcdef");
  cut.GetBuffer(0);
  cut.ReleaseBuffer(3);
  EXPECT_EQ(CString(L"abc"), cut);
  LPWSTR p = cut.GetBufferSetLength(2);
  p[1] = L'Z';
  cut.ReleaseBuffer();
  EXPECT_EQ(CString(L"aZ"), cut);
}

// ---------------------------------------------------------------------------
// LoadString from the test program's own string table

struct LoadCase {
  UINT id;
  BOOL found;
  const wchar_t* expected;  // the text afterwards; "keep" when not found
};

const LoadCase kLoadCases[] = {
    {100, TRUE, L"Hello, resources"},
    {101, TRUE, L"Gr\x00FC\x00DF\x00E8"},
    {16, TRUE, L"first of its block"},
    {31, TRUE, L"last of its block"},
    {17, FALSE, L"keep"},    // absent, in a block that exists
    {102, FALSE, L"keep"},   // absent, in a block that exists
    {6000, FALSE, L"keep"},  // no such block
    {0, FALSE, L"keep"},
};

TEST(CStringLoadString, TableFromCurrentResourceModule) {
  for (const LoadCase& c : kLoadCases) {
    CString s(L"keep");
    EXPECT_EQ(c.found, s.LoadString(c.id)) << c.id;
    EXPECT_STREQ(c.expected, s.GetString()) << c.id;
  }
}

TEST(CStringLoadString, FollowsTheResourceHandle) {
  const HINSTANCE own = GetModuleHandleW(nullptr);
  EXPECT_EQ(own, AfxGetResourceHandle());
  // The kxcore.exe stand-in has a string 100 of its own and lacks 16.
  const std::wstring path = kxtest::BuildPath(L"product/kxcore/kxcore.exe");
  HMODULE other = LoadLibraryExW(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(nullptr, other) << "build kxcore";
  AfxSetResourceHandle(other);
  CString s(L"keep");
  const BOOL loaded100 = s.LoadString(100);
  const CString text100 = s;
  const BOOL loaded16 = s.LoadString(16);
  AfxSetResourceHandle(nullptr);
  FreeLibrary(other);

  EXPECT_TRUE(loaded100);
  EXPECT_EQ(CString(L"kxcore stand-in"), text100);
  EXPECT_FALSE(loaded16);
  EXPECT_EQ(CString(L"kxcore stand-in"), s);
  // Back on the program's own strings.
  EXPECT_EQ(own, AfxGetResourceHandle());
  EXPECT_TRUE(s.LoadString(100));
  EXPECT_EQ(CString(L"Hello, resources"), s);
  EXPECT_TRUE(s.LoadString(own, 16));
  EXPECT_EQ(CString(L"first of its block"), s);
}

// ---------------------------------------------------------------------------
// Arrays

TEST(CStringArray, AddGetRemove) {
  CStringArray a;
  EXPECT_EQ(0, a.GetSize());
  EXPECT_EQ(0, a.Add(L"C:\\data\\a.mof"));
  EXPECT_EQ(1, a.Add(CString(L"C:\\data\\b.mof")));
  EXPECT_EQ(2, a.GetCount());
  EXPECT_EQ(CString(L"C:\\data\\a.mof"), a.GetAt(0));
  EXPECT_EQ(CString(L"C:\\data\\b.mof"), a[1]);
  a[1] = L"changed";
  EXPECT_EQ(CString(L"changed"), a.GetAt(1));
  a.RemoveAll();
  EXPECT_EQ(0, a.GetSize());
}

TEST(CArray, IntsInOrder) {
  CArray<int, int> ids;
  EXPECT_EQ(0, ids.Add(129));
  EXPECT_EQ(1, ids.Add(130));
  ASSERT_EQ(2, ids.GetSize());
  EXPECT_EQ(129, ids[0]);
  EXPECT_EQ(130, ids.GetAt(1));
  ids.RemoveAll();
  EXPECT_EQ(0, ids.GetCount());
}

}  // namespace
