/*
 * Checks wide-string helpers for formatting, trimming, cutting and replacing against fixed
 * results. The formatting tests measure a text with FormatLength and then write it with
 * FormatString; the measure leaves out the terminator, so the buffer needs one element more. The
 * trimming and replacing tests mostly run tables: a row is copied into a fresh string, changed in
 * place and compared, with a trace that names the row on failure. No state passes from one test to
 * the next.
 */
#include "KxStringUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// ---------------------------------------------------------------------------
// Formatting
// ---------------------------------------------------------------------------

TEST(FormatStringTest, WritesLongAndReportsLength) {
  EXPECT_EQ(1, FormatLength(L"%ld", 1L));
  // Both elements start as '?', so the comparison below ends after "1" only if the call wrote the
  // terminator itself.
  wchar_t szBuffer[2] = {L'?', L'?'};
  EXPECT_EQ(1, FormatString(szBuffer, 2, L"%ld", 1L));
  EXPECT_STREQ(L"1", szBuffer);
}

TEST(FormatStringTest, PlainStringConversionTakesWideText) {
  const std::wstring strName = L"config";
  const std::wstring strEnd = L"\n";
  // 1 + 6 + 1 + 1 characters: the two brackets, "config" and the line feed. An ASSERT, because the
  // buffer of 10 below is sized from this number plus the terminator.
  ASSERT_EQ(9, FormatLength(L"<%s>%s", strName.c_str(), strEnd.c_str()));
  wchar_t szBuffer[10];
  EXPECT_EQ(9, FormatString(szBuffer, 10, L"<%s>%s", strName.c_str(), strEnd.c_str()));
  EXPECT_STREQ(L"<config>\n", szBuffer);
}

TEST(FormatStringTest, TextMustFitWithItsTerminator) {
  // The formatter itself reports the full length on truncation, so only the
  // measure keeps a text without terminator out of the buffer.
  wchar_t szBuffer[8];
  const int nNeeded = FormatLength(L"%ls-%ld", L"abc", 42L);
  ASSERT_EQ(6, nNeeded);
  // The fill makes szBuffer[6], the first element past the capacity passed next, recognisable as
  // untouched.
  wmemset(szBuffer, L'?', 8);
  // Six characters into a capacity of six leave no room for the terminator, so the call must fail
  // and leave an empty text, not a shortened one.
  EXPECT_EQ(-1, FormatString(szBuffer, nNeeded, L"%ls-%ld", L"abc", 42L));
  EXPECT_EQ(L'\0', szBuffer[0]);
  EXPECT_EQ(L'?', szBuffer[nNeeded]) << "wrote past the capacity";
  EXPECT_EQ(nNeeded, FormatString(szBuffer, nNeeded + 1, L"%ls-%ld", L"abc", 42L));
  EXPECT_STREQ(L"abc-42", szBuffer);
}

TEST(FormatStringTest, RewriteOfTheFormat) {
  struct Case {
    const wchar_t* pszFormat;
    const wchar_t* pszExpected;
  };
  // In the third row the rewrite turns %%s into %%ls without noticing the escaped percent sign,
  // and formatting then prints that as %ls.
  const Case cases[] = {
      {L"[%s|%c]", L"[txt|Z]"},    // plain conversions take wide values
      {L"[%ls|%lc]", L"[txt|Z]"},  // already wide: left alone, never %lls
      {L"%%s %%c", L"%ls %lc"},    // the rewrite is textual
      {L"no conversions", L"no conversions"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFormat);
    const std::wstring strExpected = c.pszExpected;
    // Every row gets the same two arguments. Formats without conversions simply ignore them.
    EXPECT_EQ(static_cast<int>(strExpected.length()), FormatLength(c.pszFormat, L"txt", L'Z'));
    wchar_t szBuffer[32];
    EXPECT_EQ(static_cast<int>(strExpected.length()),
              FormatString(szBuffer, 32, c.pszFormat, L"txt", L'Z'));
    EXPECT_EQ(strExpected, szBuffer);
  }
}

TEST(FormatStringTest, NullArgumentsWriteNothing) {
  // The text "x" is the marker: it must survive all the failing calls below.
  wchar_t szBuffer[4] = {L'x', L'\0'};
  EXPECT_EQ(-1, FormatString(nullptr, 4, L"%ld", 1L));
  EXPECT_EQ(-1, FormatString(szBuffer, 4, nullptr));
  EXPECT_STREQ(L"x", szBuffer);
  // No room even for the terminator: nothing may be stored.
  EXPECT_EQ(-1, FormatString(szBuffer, 0, L""));
  EXPECT_STREQ(L"x", szBuffer);
}

TEST(FormatStringTest, LongTextMeasuresItsFullLength) {
  const std::wstring strLong(5000, L'w');
  const int nLength = FormatLength(L"<%s>", strLong.c_str());
  ASSERT_EQ(5002, nLength);
  // The string's own terminator at strOut[nLength] takes the NUL that the formatter writes, which
  // is why the capacity passed below is nLength + 1.
  std::wstring strOut(nLength, L'\0');
  EXPECT_EQ(nLength, FormatString(&strOut[0], nLength + 1, L"<%s>", strLong.c_str()));
  EXPECT_EQ(L"<" + strLong + L">", strOut);
}

// ---------------------------------------------------------------------------
// Trimming
// ---------------------------------------------------------------------------

TEST(TrimTest, Table) {
  struct Case {
    const wchar_t* pszInput;
    const wchar_t* pszLeft;
    const wchar_t* pszRight;
  };
  const Case cases[] = {
      {L"\t  a b ", L"a b ", L"\t  a b"},
      {L" \t \t", L"", L""},
      {L"", L"", L""},
      {L"ab", L"ab", L"ab"},
      // Only space and TAB are blanks.
      {L"\ra\n", L"\ra\n", L"\ra\n"},
      {L"\f\v\u00a0x\u00a0", L"\f\v\u00a0x\u00a0", L"\f\v\u00a0x\u00a0"},
  };
  for (const Case& c : cases) {
    // PrintToString shows tabs and line ends as escapes, so blank rows stay readable in a failure
    // message.
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.pszInput)));
    // Each side gets its own copy, so that trimming one end is seen to leave the other alone: "\t
    // a b " becomes "a b " here.
    std::wstring strLeft = c.pszInput;
    TrimLeft(strLeft);
    EXPECT_EQ(c.pszLeft, strLeft);
    std::wstring strRight = c.pszInput;
    TrimRight(strRight);
    EXPECT_EQ(c.pszRight, strRight);
  }
}

TEST(TrimTest, TrimRightOfSet) {
  struct Case {
    const wchar_t* pszInput;
    std::wstring strSet;
    const wchar_t* pszExpected;
  };
  // The first row loses the backslash and two slashes and stops at "b", so the slash inside the
  // text stays.
  const Case cases[] = {
      {L"a/b//\\", L"/\\", L"a/b"},
      {L"///", L"/", L""},
      {L"abc ", L"", L"abc "},   // an empty set strips nothing
      {L"abcA", L"a", L"abcA"},  // exact comparison
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.pszInput)));
    std::wstring s = c.pszInput;
    TrimRightOf(s, c.strSet);
    EXPECT_EQ(c.pszExpected, s);
  }
  // The set may hold a NUL character like any other.
  std::wstring s(L"ab\0\0", 4);
  // Both lengths are given explicitly. Built from bare pointers, the text would end at "ab" and
  // the set would be empty.
  TrimRightOf(s, std::wstring(L"\0", 1));
  EXPECT_EQ(L"ab", s);
}

// ---------------------------------------------------------------------------
// Cutting
// ---------------------------------------------------------------------------

TEST(CutTest, LeftAndMid) {
  const std::wstring s = L"abc";
  // A count beyond the length is cut to the length, not rejected.
  EXPECT_EQ(L"abc", Left(s, 5));
  EXPECT_EQ(L"abc", Left(s, 3));
  EXPECT_EQ(L"ab", Left(s, 2));
  EXPECT_EQ(L"", Left(s, 0));
  EXPECT_EQ(L"abc", Mid(s, 0));
  EXPECT_EQ(L"bc", Mid(s, 1));
  // A start equal to the length is still valid and gives an empty text; one further throws, as the
  // next test shows.
  EXPECT_EQ(L"", Mid(s, 3));
}

TEST(CutTest, MidOutsideTheTextIsRejected) {
  const std::wstring s = L"abc";
  EXPECT_THROW(Mid(s, 4), std::out_of_range);
  EXPECT_THROW(Mid(s, -1), std::out_of_range);
}

// ---------------------------------------------------------------------------
// Replacing
// ---------------------------------------------------------------------------

TEST(ReplaceAllTest, Table) {
  struct Case {
    const wchar_t* pszInput;
    const wchar_t* pszFind;
    const wchar_t* pszReplace;
    const wchar_t* pszExpected;
    uint32_t nCount;
  };
  // In "aaa" the match at 0 becomes "b" and the search goes on at index 2, where a single "a" is
  // left. An empty search text matches nowhere and counts 0.
  const Case cases[] = {
      {L"aXbXc", L"X", L"XX", L"aXXbXXc", 2},  // inserted text is not searched again
      {L"aaa", L"aa", L"b", L"ba", 1},         // leftmost first, no overlap
      {L"abc", L"", L"z", L"abc", 0},
      {L"ab", L"abc", L"z", L"ab", 0},
      {L"abab", L"ab", L"", L"", 2},
      {L"xAbab", L"ab", L"-", L"xAb-", 1},  // case matters
      {L"C:\\Program Files\\x", L"C:\\Program Files", L"V:\\VS\\Program Files",
       L"V:\\VS\\Program Files\\x", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.pszInput)));
    std::wstring s = c.pszInput;
    EXPECT_EQ(c.nCount, ReplaceAll(s, c.pszFind, c.pszReplace));
    EXPECT_EQ(c.pszExpected, s);
  }
}

TEST(ReplaceCharWithSpaceTest, Table) {
  struct Case {
    const wchar_t* pszInput;
    wchar_t ch;
    const wchar_t* pszExpected;
    uint32_t nCount;
  };
  // The count is of characters found, not of characters changed: blanks replaced by blanks still
  // count 2.
  const Case cases[] = {
      {L"a\r\nb", L'\r', L"a \nb", 1},
      {L"\t\t", L'\t', L"  ", 2},
      {L" a ", L' ', L" a ", 2},
      {L"", L'\n', L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.pszInput)));
    std::wstring s = c.pszInput;
    EXPECT_EQ(c.nCount, ReplaceCharWithSpace(s, c.ch));
    EXPECT_EQ(c.pszExpected, s);
  }
}
