#include "KxCharConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <limits>
#include <locale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

namespace {

// The converter's ucnv_open and ucnv_close calls, in order, each converter
// named by its open: A, B... (ICU may hand out the address of a closed one
// again), a failed open's as "none". A second close of a converter is noted
// ("close A again") and kept from ICU, whose heap it would damage.
class IcuCallTrace {
 public:
  void Open(const UConverter* pConverter) {
    if (!pConverter) {
      m_calls.push_back("open none");
      return;
    }
    const std::string strName(1, static_cast<char>('A' + m_nOpened++));
    m_open[pConverter] = strName;
    m_calls.push_back("open " + strName);
  }
  // Whether the close may go on to ICU.
  bool Close(const UConverter* pConverter) {
    const auto it = m_open.find(pConverter);
    if (it == m_open.end()) {
      const auto closed = m_closed.find(pConverter);
      if (closed == m_closed.end()) {
        m_calls.push_back("close unknown");  // opened before the trace began
        return true;
      }
      m_calls.push_back("close " + closed->second + " again");
      return false;
    }
    m_calls.push_back("close " + it->second);
    m_closed[pConverter] = it->second;
    m_open.erase(it);
    return true;
  }
  // The calls since the last Take.
  std::vector<std::string> Take() { return std::exchange(m_calls, {}); }
  void Reset() { *this = IcuCallTrace(); }

 private:
  std::vector<std::string> m_calls;
  std::map<const UConverter*, std::string> m_open, m_closed;
  int m_nOpened = 0;
};
IcuCallTrace g_icuCalls;

}  // namespace

// This program is linked with --wrap for ICU's ucnv_open and ucnv_close
// (tests/common/CMakeLists.txt): every call reaches these first. ICU's names
// carry its version, which U_ICU_ENTRY_POINT_RENAME adds.
extern "C" {
UConverter* U_ICU_ENTRY_POINT_RENAME(__real_ucnv_open)(const char* pszName, UErrorCode* pStatus);
void U_ICU_ENTRY_POINT_RENAME(__real_ucnv_close)(UConverter* pConverter);

UConverter* U_ICU_ENTRY_POINT_RENAME(__wrap_ucnv_open)(const char* pszName, UErrorCode* pStatus) {
  UConverter* pConverter = U_ICU_ENTRY_POINT_RENAME(__real_ucnv_open)(pszName, pStatus);
  g_icuCalls.Open(pConverter);
  return pConverter;
}

void U_ICU_ENTRY_POINT_RENAME(__wrap_ucnv_close)(UConverter* pConverter) {
  if (g_icuCalls.Close(pConverter)) U_ICU_ENTRY_POINT_RENAME(__real_ucnv_close)(pConverter);
}
}

namespace {

const int kUtf8 = 65001;

std::unique_ptr<CKxCharConverter> Utf8Converter() {
  auto pConverter = std::make_unique<CKxCharConverter>();
  pConverter->SetCodePage(kUtf8);
  return pConverter;
}

// Groups digits by three with a comma, as the locales of many languages do.
class CGroupingNumpunct : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

// Makes a locale the program's global one for a scope.
class CGlobalLocale {
 public:
  explicit CGlobalLocale(const std::locale& locale) : m_previous(std::locale::global(locale)) {}
  ~CGlobalLocale() { std::locale::global(m_previous); }
  CGlobalLocale(const CGlobalLocale&) = delete;
  CGlobalLocale& operator=(const CGlobalLocale&) = delete;

 private:
  std::locale m_previous;
};

// ToWide as ICU's two calls give it, each into a zero-filled buffer of the
// capacity that ToWide computes: the reference for the converter's own route.
std::wstring ReferenceToWide(int nCodePage, const std::string& strBytes) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string strName = nCodePage == 0 ? "" : "windows-" + std::to_string(nCodePage);
  UConverter* pConverter = ucnv_open(strName.empty() ? nullptr : strName.c_str(), &status);
  if (U_FAILURE(status)) return L"?";
  std::unique_ptr<UConverter, void (*)(UConverter*)> closer(pConverter, ucnv_close);
  const int32_t nCapacity =
      static_cast<int32_t>((strBytes.size() + 1) / ucnv_getMinCharSize(pConverter));
  std::vector<UChar> units(static_cast<size_t>(nCapacity) + 1);
  const int32_t nUnits =
      ucnv_toUChars(pConverter, units.data(), nCapacity, strBytes.c_str(), -1, &status);
  if (U_FAILURE(status)) return L"";
  std::vector<wchar_t> wide(static_cast<size_t>(nUnits) + 1);
  int32_t nLength = 0;
  status = U_ZERO_ERROR;
  u_strToWCS(wide.data(), nUnits + 1, &nLength, units.data(), nUnits, &status);
  if (U_FAILURE(status)) return L"";
  return std::wstring(wide.data(), wcsnlen(wide.data(), static_cast<size_t>(nLength)));
}

// Bytes that UTF-8 takes apart in every way: valid sequences of two to four
// bytes, truncated and overlong ones, encoded surrogates, bytes that never
// occur, stray trail bytes, a byte-order mark and a NUL.
const char* const kUtf8Pieces[] = {"\xC3\xA9",
                                   "\xE2\x82\xAC",
                                   "\xF0\x9F\x98\x80",
                                   "\xEF\xBB\xBF",
                                   "\xC3",
                                   "\xE2\x82",
                                   "\xF0\x9F\x98",
                                   "\xC0\xAF",
                                   "\xE0\x80\x80",
                                   "\xED\xA0\x80",
                                   "\xED\xA0\x80\xED\xB0\x80",
                                   "\xF4\x90\x80\x80",
                                   "\xF5",
                                   "\xFF",
                                   "\x80",
                                   "\xBF\x80",
                                   "\xC2",
                                   "\xE0\xA0"};

// A deterministic stream of numbers, the same on every run.
class CSequence {
 public:
  unsigned int Next(unsigned int nBound) {
    m_nState = m_nState * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned int>(m_nState >> 33) % nBound;
  }

 private:
  unsigned long long m_nState = 1;
};

}  // namespace

static_assert(std::has_virtual_destructor_v<CKxBaseCharConverter>, "deleted through the base");
static_assert(!std::is_copy_constructible_v<CKxCharConverter>, "owns its ICU converter");

TEST(CharConverterTest, ConverterNames) {
  const CKxBaseCharConverter base;
  EXPECT_EQ("", base.BuildConverterName(0));
  EXPECT_EQ("windows-65001", base.BuildConverterName(65001));
  EXPECT_EQ("windows-1252", base.BuildConverterName(1252));
  EXPECT_EQ("windows-7", base.BuildConverterName(7));
  EXPECT_EQ("windows-4294967295", base.BuildConverterName(static_cast<unsigned int>(-1)));
}

TEST(CharConverterTest, ConverterNamesIgnoreTheGlobalLocale) {
  CGlobalLocale grouping(std::locale(std::locale::classic(), new CGroupingNumpunct));
  std::ostringstream probe;
  probe << 65001u;
  ASSERT_EQ("65,001", probe.str()) << "the global locale groups digits";

  const CKxBaseCharConverter base;
  EXPECT_EQ("windows-65001", base.BuildConverterName(65001));
  EXPECT_EQ("windows-1252", base.BuildConverterName(1252));
  EXPECT_EQ("windows-4294967295", base.BuildConverterName(static_cast<unsigned int>(-1)));
  CKxCharConverter converter;
  converter.SetCodePage(kUtf8);
  EXPECT_EQ("\xC3\xA9", converter.ToMultiByte(L"\u00e9"));
  EXPECT_EQ(L"\u00e9", converter.ToWide("\xC3\xA9"));
}

TEST(CharConverterTest, Utf8BothWays) {
  struct Case {
    std::wstring strText;
    std::string strBytes;
  };
  const Case cases[] = {
      {L"", ""},
      {L"config", "config"},
      {L"\u00e9", "\xC3\xA9"},
      {L"\u20ac", "\xE2\x82\xAC"},
      {L"a\U0001F600b",
       "a\xF0\x9F\x98\x80"
       "b"},                  // a surrogate pair
      {L"a\r\nb", "a\r\nb"},  // line ends pass as they are
  };
  auto pConverter = Utf8Converter();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.strBytes));
    EXPECT_EQ(c.strBytes, pConverter->ToMultiByte(c.strText));
    EXPECT_EQ(c.strText, pConverter->ToWide(c.strBytes));
  }
}

// The stages switch from their fixed buffers to allocated ones at 512 elements:
// the UTF-16 stage of ToMultiByte at 512 units, its byte stage at 160 units of
// UTF-8 (their slack counted), ToWide's stages at 512 bytes and 512 units.
TEST(CharConverterTest, TextsAroundTheFixedBufferSizesConvertCompletely) {
  struct Piece {
    wchar_t ch;
    const char* pszUtf8;
  };
  const Piece pieces[] = {{L'a', "a"}, {L'\u00e9', "\xC3\xA9"}, {L'\u20ac', "\xE2\x82\xAC"}};
  auto pConverter = Utf8Converter();
  for (const Piece& piece : pieces) {
    for (size_t nUnits : {1, 159, 160, 170, 171, 255, 256, 511, 512, 513, 5000}) {
      SCOPED_TRACE(::testing::Message()
                   << "U+" << std::hex << int(piece.ch) << " x" << std::dec << nUnits);
      const std::wstring strText(nUnits, piece.ch);
      std::string strBytes;
      for (size_t i = 0; i < nUnits; ++i) strBytes += piece.pszUtf8;
      const std::string strToBytes = pConverter->ToMultiByte(strText);
      EXPECT_EQ(strBytes.size(), strToBytes.size());
      EXPECT_TRUE(strBytes == strToBytes);
      const std::wstring strToText = pConverter->ToWide(strBytes);
      EXPECT_EQ(strText.size(), strToText.size());
      EXPECT_TRUE(strText == strToText);
    }
  }
}

TEST(CharConverterTest, ByteOrderMarkIsKeptAndNeverAdded) {
  auto pConverter = Utf8Converter();
  EXPECT_EQ(L"\ufeffabc", pConverter->ToWide("\xEF\xBB\xBF"
                                             "abc"));
  EXPECT_EQ("abc", pConverter->ToMultiByte(L"abc"));
  EXPECT_EQ(
      "\xEF\xBB\xBF"
      "abc",
      pConverter->ToMultiByte(L"\ufeffabc"));
}

TEST(CharConverterTest, ConversionStopsAtTheFirstNul) {
  auto pConverter = Utf8Converter();
  EXPECT_EQ("ab", pConverter->ToMultiByte(std::wstring(L"ab\0cd", 5)));
  EXPECT_EQ(L"ab", pConverter->ToWide(std::string("ab\0cd", 5)));
  EXPECT_EQ("", pConverter->ToMultiByte(std::wstring(L"\0x", 2)));
}

TEST(CharConverterTest, InvalidInputIsSubstitutedNotDropped) {
  auto pConverter = Utf8Converter();
  EXPECT_EQ(L"a\ufffdb", pConverter->ToWide("a\xFF"
                                            "b"));
  const std::string strBytes = pConverter->ToMultiByte(std::wstring(L"a") + L'\xD800' + L"b");
  ASSERT_FALSE(strBytes.empty());
  EXPECT_EQ('a', strBytes.front());
  EXPECT_EQ('b', strBytes.back());
}

TEST(CharConverterTest, WithoutConverterEverythingIsEmpty) {
  CKxCharConverter neverSet;
  CKxCharConverter unknown;
  unknown.SetCodePage(-1);
  for (CKxCharConverter* pConverter : {&neverSet, &unknown}) {
    EXPECT_EQ("", pConverter->ToMultiByte(L"abc"));
    EXPECT_EQ(L"", pConverter->ToWide("abc"));
  }
}

TEST(CharConverterTest, SetCodePageSwitchesConverter) {
  CKxCharConverter converter;
  converter.SetCodePage(kUtf8);
  EXPECT_EQ("\xC3\xA9", converter.ToMultiByte(L"\u00e9"));
  converter.SetCodePage(1252);
  EXPECT_EQ("\xE9", converter.ToMultiByte(L"\u00e9"));
  EXPECT_EQ(L"\u20ac", converter.ToWide("\x80"));
  converter.SetCodePage(-1);  // the open converter goes, none comes
  EXPECT_EQ("", converter.ToMultiByte(L"\u00e9"));
  converter.SetCodePage(kUtf8);
  EXPECT_EQ(L"\u00e9", converter.ToWide("\xC3\xA9"));
}

// Each converter that ICU opened is closed exactly once: by the next
// SetCodePage before it opens another, or by the destructor.
TEST(CharConverterTest, EachIcuConverterIsClosedOnce) {
  using Trace = std::vector<std::string>;
  g_icuCalls.Reset();
  {
    CKxCharConverter converter;
    converter.SetCodePage(kUtf8);
    ASSERT_EQ(Trace({"open A"}), g_icuCalls.Take()) << "the test's link does not wrap ICU's calls";
    converter.SetCodePage(1252);
    EXPECT_EQ(Trace({"close A", "open B"}), g_icuCalls.Take());
    converter.SetCodePage(-1);  // ICU knows no such code page
    EXPECT_EQ(Trace({"close B", "open none"}), g_icuCalls.Take());
    converter.SetCodePage(kUtf8);
    EXPECT_EQ(Trace({"open C"}), g_icuCalls.Take()) << "nothing to close";
  }
  EXPECT_EQ(Trace({"close C"}), g_icuCalls.Take()) << "the destructor closes the last";

  { CKxCharConverter neverSet; }
  {
    CKxCharConverter failed;
    failed.SetCodePage(-1);
  }
  EXPECT_EQ(Trace({"open none"}), g_icuCalls.Take()) << "no converter, nothing to close";
}

TEST(CharConverterTest, DefaultConverterForCodePageZero) {
  CKxCharConverter converter;
  converter.SetCodePage(0);
  EXPECT_EQ("config", converter.ToMultiByte(L"config"));
  EXPECT_EQ(L"config", converter.ToWide("config"));
}

// A code page of two-byte units whose text holds no NUL byte fills the UTF-16
// stage of ToWide exactly, leaving it without a terminator.
TEST(CharConverterTest, Utf16UnitsFillingTheBufferExactly) {
  CKxCharConverter converter;
  converter.SetCodePage(1200);  // UTF-16LE
  for (size_t nUnits : {1, 511, 512, 513, 2000}) {
    SCOPED_TRACE(nUnits);
    const std::wstring strText = converter.ToWide(std::string(2 * nUnits, 'N'));
    EXPECT_EQ(nUnits, strText.size());
    EXPECT_TRUE(std::wstring(nUnits, L'\x4e4e') == strText);
  }
  // Its ordinary text holds NUL bytes, which end the conversion.
  EXPECT_EQ("a", converter.ToMultiByte(L"ab"));
}

TEST(CharConverterTest, TextBeyondIcuCountsGivesEmptyResult) {
  // The terminator makes the count one more than int32_t holds.
  std::string strHuge;
  strHuge.resize(static_cast<size_t>(std::numeric_limits<int32_t>::max()), 'a');
  EXPECT_EQ(L"", Utf8Converter()->ToWide(strHuge));
}

// Each piece of UTF-8 alone, at the end, and next to runs of ASCII of every
// length around the ones that the converter widens itself, in texts below and
// above the fixed buffers.
TEST(CharConverterTest, Utf8NextToAsciiAsIcuConvertsItWhole) {
  auto pConverter = Utf8Converter();
  for (const char* pszPiece : kUtf8Pieces) {
    for (size_t nBefore : {0, 1, 7, 8, 15, 16, 17, 40, 505, 600}) {
      for (size_t nAfter : {0, 1, 14, 15, 16, 17, 23, 24, 25, 33}) {
        const std::string strBytes =
            std::string(nBefore, 'a') + pszPiece + std::string(nAfter, 'b') + pszPiece;
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(std::string(pszPiece))
                                          << " after " << nBefore << ", " << nAfter);
        const std::wstring strExpected = ReferenceToWide(kUtf8, strBytes);
        EXPECT_TRUE(strExpected == pConverter->ToWide(strBytes));
        EXPECT_TRUE(ReferenceToWide(kUtf8, pszPiece) == pConverter->ToWide(pszPiece));
      }
    }
  }
}

// Random mixtures of those pieces, ASCII runs and NULs, of up to 1,500 bytes.
TEST(CharConverterTest, MixedUtf8AsIcuConvertsItWhole) {
  auto pConverter = Utf8Converter();
  CSequence sequence;
  for (int nText = 0; nText < 3000; ++nText) {
    std::string strBytes;
    const unsigned int nParts = sequence.Next(nText % 10 == 0 ? 200 : 20);
    for (unsigned int i = 0; i < nParts; ++i) {
      const unsigned int nKind = sequence.Next(20);
      if (nKind < 10)
        strBytes += kUtf8Pieces[sequence.Next(sizeof(kUtf8Pieces) / sizeof(kUtf8Pieces[0]))];
      else if (nKind < 19)
        strBytes += std::string(sequence.Next(nKind < 15 ? 4 : 40), static_cast<char>('A' + nKind));
      else if (sequence.Next(4) == 0)
        strBytes += '\0';
    }
    SCOPED_TRACE(::testing::PrintToString(strBytes));
    ASSERT_TRUE(ReferenceToWide(kUtf8, strBytes) == pConverter->ToWide(strBytes));
  }
}

// The other code pages go to ICU as they are: single-byte, double-byte,
// UTF-16 in both orders, UTF-7 and GB 18030, on their own bytes and on those
// of other code pages, short and beyond the fixed buffers.
TEST(CharConverterTest, OtherCodePagesAsIcuConvertsThem) {
  const std::string strShort[] = {
      "",
      "Kx-9 config",
      std::string("ab\0cd", 5),
      "\x82\xA0\x82",  // Shift-JIS, its last character cut short
      "\x81\x40\x81",
      "\x82"
      "a\x82",
      "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
      "+AOk-x+2D3eAA-",  // UTF-7
      "\x80\x81\x9F\xA0\xFE\xFF",
      "N\x00N\x00",
      "\x00N",
      "\xD8\x3D\xDE\x00\xD8",  // a surrogate pair and half of one
      "\x3D\xD8\x00\xDE\x3D",
  };
  std::vector<std::string> texts(std::begin(strShort), std::end(strShort));
  for (size_t nRepeat : {100, 600}) {
    std::string strLong;
    for (size_t i = 0; i < nRepeat; ++i) strLong += static_cast<char>(0x21 + (i * 37) % 0xDE);
    texts.push_back(strLong);
  }
  for (int nCodePage : {0,    437,  850,  874,  932,  936,  949,  950,  1200,  1201,  1250,
                        1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 20127, 54936, 65000}) {
    CKxCharConverter converter;
    converter.SetCodePage(nCodePage);
    for (const std::string& strBytes : texts) {
      SCOPED_TRACE(::testing::Message()
                   << nCodePage << ": " << ::testing::PrintToString(strBytes.substr(0, 40)));
      EXPECT_TRUE(ReferenceToWide(nCodePage, strBytes) == converter.ToWide(strBytes));
    }
  }
}

// Into a text that holds something: longer and shorter than the result, and
// on failure.
TEST(CharConverterTest, ToWideIntoATextReplacesIt) {
  auto pConverter = Utf8Converter();
  for (const std::string& strBytes : {std::string(), std::string("caf\xC3\xA9"),
                                      std::string(3000, 'x') + "\xFF", std::string(600, 'y')}) {
    for (size_t nStale : {0, 5, 700, 5000}) {
      SCOPED_TRACE(::testing::Message() << strBytes.size() << " bytes into " << nStale);
      std::wstring strText(nStale, L'z');
      pConverter->ToWide(strBytes, strText);
      EXPECT_TRUE(ReferenceToWide(kUtf8, strBytes) == strText);
    }
  }
  CKxCharConverter neverSet;
  std::wstring strText = L"stale";
  neverSet.ToWide("abc", strText);
  EXPECT_EQ(L"", strText);
}
