#include "KxCharConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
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
