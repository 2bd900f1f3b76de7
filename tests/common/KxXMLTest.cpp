/*
 * Checks a document of named sections that hold key and value items, with its loading, saving,
 * lookups and entity coding. TestXML opens the document to the tests: it fills sections directly,
 * sets the dirty flag and writes the contents as one line. The file tests write bytes into a
 * temporary folder, load them, compare that line, and often save and read the bytes back.
 * ReferenceLoad and ReplaceInTurn restate the loading and entity rules in their simplest form and
 * are compared with the document on random input. The dirty flag decides whether a document with a
 * path saves itself on destruction.
 */
#include "KxXML.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "KxStringUtil.h"
#include "KxXMLParser.h"
#include "TempFolder.h"

namespace {

class TestXML : public CKxXML {
 public:
  explicit TestXML(const wchar_t* pszRootName = L"config") : CKxXML(pszRootName) {}

  // The sections as Name{key=value key=value} Name{...}.
  std::wstring Dump() const {
    std::wstring s;
    // The lists end in a node whose pData is null, not in a null pointer, so the loops test pData.
    // In an empty list the first node is already that end.
    for (SectionNode* p = m_sections.GetFirstNode(); p->pData != nullptr; p = p->pNext) {
      if (!s.empty()) s += L" ";
      s += p->pData->m_strName + L"{";
      bool bFirst = true;
      for (ItemNode* q = p->pData->m_items.GetFirstNode(); q->pData != nullptr; q = q->pNext) {
        if (!bFirst) s += L" ";
        s += q->pData->m_strKey + L"=" + q->pData->m_strValue;
        bFirst = false;
      }
      s += L"}";
    }
    return s;
  }

  // Appends without any check: empty keys, empty values and repeated keys go in as given, which
  // lets the tests build contents that Load would refuse. The section name is compared exactly,
  // case included.
  void Add(const wchar_t* pszSection, const wchar_t* pszKey, const wchar_t* pszValue) {
    SectionNode* pNode = m_sections.GetFirstNode();
    while (pNode->pData != nullptr && pNode->pData->m_strName != pszSection) pNode = pNode->pNext;
    CKxXMLSection* pSection = pNode->pData;
    // The search stopped at the end node, so no section of this name exists yet.
    if (pSection == nullptr) {
      pSection = new CKxXMLSection;
      pSection->m_strName = pszSection;
      m_sections.AddTail(pSection);
    }
    CKxXMLItem* pItem = new CKxXMLItem;
    pItem->m_strKey = pszKey;
    pItem->m_strValue = pszValue;
    pSection->m_items.AddTail(pItem);
  }

  // Add does not touch the flag, so a test that expects a save on destruction has to set it here.
  void SetDirty() { m_bDirty = TRUE; }
  BOOL IsDirty() const { return m_bDirty; }
  const std::wstring& Path() const { return m_strPath; }
};

class KxXMLTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }
  std::wstring Path(const wchar_t* pszName) const { return m_folder.Path(pszName); }
  void Write(const std::wstring& strPath, const std::string& bytes) const {
    ASSERT_TRUE(kxtest::WriteBytes(strPath, bytes));
  }
  std::string Read(const std::wstring& strPath) const { return kxtest::ReadBytes(strPath); }

  // Must come before m_dir, which is initialised from its path.
  kxtest::TempFolder m_folder{L"kxxml"};
  // The parent of a path that ends in a separator is the folder itself, and the tests look for
  // their files directly in m_dir.
  const std::filesystem::path m_dir = std::filesystem::path(m_folder.Path()).parent_path();
};

// ---------------------------------------------------------------------------
// Load
// ---------------------------------------------------------------------------

struct LoadCase {
  const char* pszFile;  // null: no file at all
  int nResult;
  // Separate from nResult: a missing file, an empty file, a wrong root name and a repeated section
  // all give 0 and still count as loaded. Text that cannot be read or parsed leaves a new document
  // not loaded.
  BOOL bLoaded;
  // The sections as Dump writes them, including those kept before a result of 0.
  const wchar_t* pszSections;
};

TEST_F(KxXMLTest, LoadKeepsWhatFitsTheTwoLevelModel) {
  // In "<S><k>1</k>tail</S>" the parser stores "tail" as the text of S, which makes S a leaf, so
  // the load skips it with its item and goes on to T. The root name is compared exactly: "Config"
  // is not the expected root.
  const LoadCase cases[] = {
      {nullptr, 0, TRUE, L""},
      {"", 0, TRUE, L""},
      {"<Config><Common><SaveEachVigil>1</SaveEachVigil></Common></Config>", 0, TRUE, L""},
      {"<config><Common><SaveEachVigil>1</SaveEachVigil></Common><!-- </config>", 0, FALSE, L""},
      {"\x1A<config/>", 0, FALSE, L""},
      {"<config/>", 1, TRUE, L""},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n  <Common>\r\n"
       "    <SaveEachVigil>1</SaveEachVigil>\r\n  </Common>\r\n</config>\r\n",
       1, TRUE, L"Common{SaveEachVigil=1}"},
      // A repeated section name ends the reading; what came before stays.
      {"<config><A><k>1</k></A><Common><k>2</k></Common><COMMON><k>3</k></COMMON>"
       "<B><k>4</k></B></config>",
       0, TRUE, L"A{k=1} Common{k=2}"},
      // An earlier element that made no section is no repetition.
      {"<config><Common><k></k></Common><Common><k>2</k></Common></config>", 1, TRUE,
       L"Common{k=2}"},
      {"<config><Common/><common><k>2</k></common></config>", 1, TRUE, L"common{k=2}"},
      // Of keys equal but for ASCII case the first stays.
      {"<config><S><Key>1</Key><KEY>2</KEY><key>3</key><K2>4</K2></S></config>", 1, TRUE,
       L"S{Key=1 K2=4}"},
      // Leaves, nameless elements and sections ending in text are ignored.
      {"<config><SaveEachVigil>1</SaveEachVigil><S><k>1</k></S></config>", 1, TRUE, L"S{k=1}"},
      {"<config><S><k>1</k>tail</S><T><k>2</k></T></config>", 1, TRUE, L"T{k=2}"},
      {"<config>< x><k>1</k></ x><>v</></config>", 1, TRUE, L""},
      // Empty items are dropped, and a section without items does not exist.
      {"<config><S><a/><b>   </b><c></c><d>\t\r\n</d></S><T><e>1</e><f/></T></config>", 1, TRUE,
       L"T{e=1}"},
      {"<config><S>< >1</ ><k>1</k></S></config>", 1, TRUE, L"S{k=1}"},
      // Attributes and deeper levels are ignored; names are kept as written.
      {"<config a=\"1\"><S b=\"2\"><k c=\"3\"><x>9</x>v</k><m><y>8</y></m></S></config>", 1, TRUE,
       L"S{k=v}"},
      // Only values are decoded, only the five entities.
      {"<config><S><k>a &amp; b</k><l>&amp;lt;</l><m>&#38;</m><n>&lt;&gt;&quot;&apos;</n>"
       "<o>&amp;amp;</o></S></config>",
       1, TRUE, L"S{k=a & b l=&lt; m=&#38; n=<>\"' o=&amp;}"},
      {"<config><S><k>\xC3\xA9\xE2\x82\xAC</k></S></config>", 1, TRUE, L"S{k=\x00E9\x20AC}"},
      // Elements after the root's end tag are still its children.
      {"<config><S><k>1</k></S></config><T><k>2</k></T>", 1, TRUE, L"S{k=1} T{k=2}"},
  };
  const std::wstring strPath = Path(L"load.xml");
  for (const LoadCase& c : cases) {
    std::error_code ec;
    // Removes the file of the row before, so that a row without a file really finds none. The
    // error code keeps a failed removal from throwing.
    std::filesystem::remove(strPath, ec);
    if (c.pszFile != nullptr) Write(strPath, c.pszFile);
    TestXML doc;
    EXPECT_EQ(c.nResult, doc.Load(strPath.c_str())) << (c.pszFile ? c.pszFile : "(missing)");
    EXPECT_EQ(c.bLoaded, doc.IsLoaded()) << (c.pszFile ? c.pszFile : "(missing)");
    EXPECT_EQ(c.pszSections, doc.Dump()) << (c.pszFile ? c.pszFile : "(missing)");
    // The path is kept even when the load fails.
    EXPECT_EQ(strPath, doc.Path());
    // A load must end with the flag clear, or the destructor would write over the file just read.
    EXPECT_FALSE(doc.IsDirty());
  }
}

TEST_F(KxXMLTest, SecondLoadReplacesTheContents) {
  const std::wstring strGood = Path(L"good.xml");
  const std::wstring strBroken = Path(L"broken.xml");
  Write(strGood, "<config><Common><SaveEachVigil>0</SaveEachVigil></Common></config>");
  Write(strBroken, "<config><!-- <Common><SaveEachVigil>0</SaveEachVigil></Common>");

  TestXML doc;
  ASSERT_EQ(1, doc.Load(strGood.c_str()));
  ASSERT_EQ(0, doc.GetSaveEachVigil());
  // Set by hand to show that even a failing load clears it. Otherwise the destructor would save
  // the emptied contents over the broken file.
  doc.SetDirty();
  EXPECT_EQ(0, doc.Load(strBroken.c_str()));
  // Still TRUE from the first load: this failure does not reset it, though a new document stays
  // FALSE after the same kind of file.
  EXPECT_TRUE(doc.IsLoaded());
  EXPECT_EQ(L"", doc.Dump());
  EXPECT_FALSE(doc.IsDirty());
  EXPECT_EQ(strBroken, doc.Path());
  // The default, since the 0 of the first file is gone together with its section.
  EXPECT_EQ(1, doc.GetSaveEachVigil());
}

TEST_F(KxXMLTest, GarbageFilesLoadWithoutHarm) {
  std::mt19937 random(11);
  const std::wstring strPath = Path(L"garbage.xml");
  // One document for all rounds, so each load also has to clear what the previous one made of its
  // garbage.
  TestXML doc;
  for (int n = 0; n < 300; ++n) {
    std::string bytes(random() % 400, ' ');
    // Odd rounds use any byte value, NUL and invalid UTF-8 among them. Even rounds draw from
    // eleven characters, mostly markup.
    for (char& ch : bytes)
      ch = (n % 2) ? static_cast<char>(random()) : "<>/!-?ab &;"[random() % 11];
    // The root and a section are opened first, so the garbage lands where items are built instead
    // of failing at the root name.
    Write(strPath, "<config><S>" + bytes);
    const int nResult = doc.Load(strPath.c_str());
    ASSERT_TRUE(nResult == 0 || nResult == 1);
    const int nVigil = doc.GetSaveEachVigil();
    (void)nVigil;
  }
}

// Step 5 of the load as written, on the parser's tree of the same text: each
// new section and key looked up by a scan of what was kept so far.
std::wstring ReferenceLoad(const std::string& strText, int& nResult) {
  struct Section {
    std::wstring strName;
    std::vector<std::pair<std::wstring, std::wstring>> items;
  };
  const auto equalFolded = [](const std::wstring& s1, const std::wstring& s2) {
    // Adds 0x20 to A to Z only, so "K1" and "k1" are equal while all other characters must match
    // exactly.
    const auto fold = [](wchar_t ch) { return ch >= L'A' && ch <= L'Z' ? ch + 0x20 : ch; };
    // The lengths are compared first, which keeps s2[i] in range below.
    if (s1.size() != s2.size()) return false;
    for (size_t i = 0; i < s1.size(); ++i)
      if (fold(s1[i]) != fold(s2[i])) return false;
    return true;
  };
  CKxXMLParser parser;
  // Widens byte by byte, which is right for ASCII only; the generated texts hold nothing else.
  // They hold no comment marks either, so the parse result needs no check.
  parser.ParseString(std::wstring(strText.begin(), strText.end()).c_str());
  std::vector<Section> sections;
  nResult = 1;
  CKxXMLElm& root = parser.m_root;
  for (CKxXMLElm* pElm = root.GetFirstChild(); pElm != nullptr; pElm = root.GetNextChild()) {
    // Leaves and nameless elements are skipped before the search for repetitions, so a leaf that
    // shares a section's name does not end the load.
    if (!pElm->m_strText.empty() || pElm->m_strName.empty()) continue;
    bool bDup = false;
    // Only sections kept so far are searched. An earlier element without a usable item is not
    // among them and does not count as a repetition.
    for (const Section& section : sections) bDup |= equalFolded(section.strName, pElm->m_strName);
    if (bDup) {
      nResult = 0;
      break;
    }
    Section* pSection = nullptr;
    for (CKxXMLElm* pItem = pElm->GetFirstChild(); pItem != nullptr; pItem = pElm->GetNextChild()) {
      const std::wstring strValue = CKxXML::Unescape(pItem->m_strText.c_str());
      if (pItem->m_strName.empty() || strValue.empty()) continue;
      // The section is created with its first usable item, so an element without one leaves no
      // trace.
      if (pSection == nullptr) {
        sections.push_back({pElm->m_strName, {}});
        // The pointer stays valid because nothing is added to the vector until the next element,
        // which starts again from null.
        pSection = &sections.back();
      }
      bool bKnown = false;
      for (const auto& item : pSection->items) bKnown |= equalFolded(item.first, pItem->m_strName);
      // A later key that differs only in case is dropped: after Key=1, KEY=2 changes nothing.
      if (!bKnown) pSection->items.emplace_back(pItem->m_strName, strValue);
    }
  }
  std::wstring s;
  for (const Section& section : sections) {
    if (!s.empty()) s += L" ";
    s += section.strName + L"{";
    for (size_t i = 0; i < section.items.size(); ++i)
      s += (i > 0 ? L" " : L"") + section.items[i].first + L"=" + section.items[i].second;
    s += L"}";
  }
  return s;
}

// Names that often repeat and differ only in case, in sections from a few
// items to well past the point where a lookup table grows, so that what one
// section kept must not leak into the next and no name may be lost; and tags
// that leave sections open or close them early.
TEST_F(KxXMLTest, LoadKeepsWhatTheLookupsByScanKeep) {
  std::mt19937 random(1106);
  // Twelve spellings of six names once case is ignored. With up to eleven sections, repetitions
  // are frequent and the early stop is well covered.
  const char* const kNames[] = {"a", "A", "b", "B", "ab", "aB", "Ab", "AB", "c", "k1", "K1", "k2"};
  const size_t kNameCount = sizeof(kNames) / sizeof(kNames[0]);
  const std::wstring strPath = Path(L"random.xml");
  for (int n = 0; n < 300; ++n) {
    std::string strText = "<config>";
    const int nSections = static_cast<int>(random() % 12);
    for (int nSection = 0; nSection < nSections; ++nSection) {
      const std::string strSection = kNames[random() % kNameCount];
      if (random() % 8 == 0) {
        strText += "<" + strSection + ">leaf</" + strSection + ">";
        continue;
      }
      strText += "<" + strSection + ">";
      // The inner draw chooses the size: about one section in four may get up to 199 items, the
      // others at most 5.
      const int nItems = static_cast<int>(random() % (random() % 4 == 0 ? 200 : 6));
      for (int nItem = 0; nItem < nItems; ++nItem) {
        // Long keys make a lookup table grow; short ones repeat.
        const std::string strKey = random() % 2 ? std::string(kNames[random() % kNameCount])
                                                : "key" + std::to_string(random() % 300);
        const char* const kValues[] = {"", "1", "x &amp; y", "  ", "&lt;"};
        strText += "<" + strKey + ">" + kValues[random() % 5] + "</" + strKey + ">";
        // Now and then what closes an element early or late, or adds a
        // level, so that sections end where the tags do not say.
        const char* const kNoise[] = {"</>", "tail", ">", "<x><y>1</y></x>", "</Q>", "<a>"};
        if (random() % 16 == 0) strText += kNoise[random() % 6];
      }
      // About one section in ten stays open, so the sections after it turn into its children.
      if (random() % 10 != 0) strText += "</" + strSection + ">";
    }
    if (random() % 4 != 0) strText += "</config>";
    Write(strPath, strText);

    // A value that no load returns, so a reference that forgot to set the result would be noticed.
    int nExpected = -1;
    const std::wstring strExpected = ReferenceLoad(strText, nExpected);
    TestXML doc;
    ASSERT_EQ(nExpected, doc.Load(strPath.c_str())) << strText;
    ASSERT_EQ(strExpected, doc.Dump()) << strText;
  }
}

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

TEST_F(KxXMLTest, LookupsFoldAsciiLettersOnly) {
  // Three section names for three kinds of character: plain letters, accented letters in UTF-8,
  // and the signs that lie next to A and Z.
  const std::wstring strPath = Path(L"find.xml");
  Write(strPath,
        "<config><Common><SaveEachVigil>1</SaveEachVigil></Common>"
        "<\xC3\x89t\xC3\xA9><k>1</k></\xC3\x89t\xC3\xA9><A[@><k>2</k></A[@></config>");
  TestXML doc;
  ASSERT_EQ(1, doc.Load(strPath.c_str()));

  // "@" comes just before A and "[" just after Z, and 0x20 above them lie "`" and "{". A fold
  // whose range is one too wide at either end would therefore wrongly match the last row.
  const struct {
    const wchar_t* pszName;
    const wchar_t* pszFound;
  } cases[] = {
      {L"Common", L"Common"},
      {L"COMMON", L"Common"},
      {L"common", L"Common"},
      {L"cOMMOn", L"Common"},
      {L"Common ", nullptr},
      {L"Comm", nullptr},
      {L"CommonX", nullptr},
      {L"", nullptr},
      {nullptr, nullptr},
      {L"\x00C9t\x00E9", L"\x00C9t\x00E9"},
      {L"\x00C9T\x00E9", L"\x00C9t\x00E9"},
      {L"\x00E9t\x00E9", nullptr},  // accented letters are not folded
      {L"a[@", L"A[@"},
      {L"a{`", nullptr},  // 0x5B and 0x40 are not letters
  };
  for (const auto& c : cases) {
    CKxXML::SectionNode* pNode = doc.FindSection(c.pszName);
    if (c.pszFound == nullptr) {
      EXPECT_EQ(nullptr, pNode) << (c.pszName ? c.pszName : L"(null)");
    } else {
      ASSERT_NE(nullptr, pNode) << c.pszName;
      EXPECT_EQ(c.pszFound, pNode->pData->m_strName);
    }
  }

  CKxXML::SectionNode* pCommon = doc.FindSection(L"common");
  ASSERT_NE(nullptr, pCommon);
  // Items are found through the node FindSection returned, with the same folding of case.
  ASSERT_NE(nullptr, doc.FindItem(pCommon, L"SAVEEACHVIGIL"));
  EXPECT_EQ(L"1", doc.FindItem(pCommon, L"saveeachvigil")->pData->m_strValue);
  EXPECT_EQ(nullptr, doc.FindItem(pCommon, L"SaveEachVigi"));
  EXPECT_EQ(nullptr, doc.FindItem(pCommon, L""));
  EXPECT_EQ(nullptr, doc.FindItem(pCommon, nullptr));
  // A null section is accepted and finds nothing, so the result of FindSection can be passed on
  // unchecked.
  EXPECT_EQ(nullptr, doc.FindItem(nullptr, L"SaveEachVigil"));
  // The section exists but lacks this key; the search must not run on into another section.
  EXPECT_EQ(nullptr, doc.FindItem(doc.FindSection(L"A[@"), L"SaveEachVigil"));
}

TEST_F(KxXMLTest, SaveEachVigilReadsLikeWtoi) {
  // Reading stops at the first character that is no digit: "2 3" gives 2 and "yes" gives 0.
  // "&#49;" is not decoded, so it starts with an ampersand and gives 0 as well. The lower limit is
  // written as a difference because 2147483648 does not fit an int.
  const struct {
    const char* pszValue;
    int nExpected;
  } cases[] = {
      {"0", 0},
      {"1", 1},
      {"01", 1},
      {"-1", -1},
      {"1x", 1},
      {"yes", 0},
      {"+7", 7},
      {"2 3", 2},
      {"-", 0},
      {"&#49;", 0},
      {"12345", 12345},
      // Beyond the range of int: the nearest limit.
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      // The run-time's _wtoi also reads the fullwidth digits.
      {"\xEF\xBC\x91\xEF\xBC\x92", 12},
  };
  const std::wstring strPath = Path(L"vigil.xml");
  for (const auto& c : cases) {
    // The names are written in another case on purpose, so each row also passes through the
    // folding lookup.
    Write(strPath, std::string("<config><COMMON><saveeachvigil>") + c.pszValue +
                       "</saveeachvigil></COMMON></config>");
    TestXML doc;
    ASSERT_EQ(1, doc.Load(strPath.c_str()));
    EXPECT_EQ(c.nExpected, doc.GetSaveEachVigil()) << c.pszValue;
  }
}

TEST_F(KxXMLTest, SaveEachVigilFallsBackToOne) {
  const std::wstring strPath = Path(L"vigil.xml");
  TestXML never;
  EXPECT_EQ(1, never.GetSaveEachVigil());

  // Each file holds a 0 where it must not be read: in another section, under another key, directly
  // below the root, or under a root of the wrong case. So a result of 1 can only be the default.
  const char* files[] = {
      "<config><Other><SaveEachVigil>0</SaveEachVigil></Other></config>",
      "<config><Common><Other>0</Other></Common></config>",
      "<config><SaveEachVigil>0</SaveEachVigil></config>",
      "<Config><Common><SaveEachVigil>0</SaveEachVigil></Common></Config>",
  };
  for (const char* pszFile : files) {
    Write(strPath, pszFile);
    TestXML doc;
    // The result is not checked, because the last file gives 0 for its root name.
    doc.Load(strPath.c_str());
    EXPECT_EQ(1, doc.GetSaveEachVigil()) << pszFile;
  }

  // Not loaded: the contents are not looked at.
  TestXML doc;
  // The item is there and says 0, yet the answer must be 1, since no load has taken place.
  doc.Add(L"Common", L"SaveEachVigil", L"0");
  EXPECT_EQ(1, doc.GetSaveEachVigil());
}

// ---------------------------------------------------------------------------
// Entities and formatting
// ---------------------------------------------------------------------------

TEST(KxXMLEntityTest, EscapeAndUnescape) {
  // Used in both directions. The row "&lt;" shows that text which looks like an entity is escaped
  // too: it becomes "&amp;lt;" and decodes back to "&lt;", not to "<".
  const struct {
    const wchar_t* pszPlain;
    const wchar_t* pszEscaped;
  } cases[] = {
      {L"a<b & 'c'", L"a&lt;b &amp; &apos;c&apos;"},
      {L"\"x\">", L"&quot;x&quot;&gt;"},
      {L"&lt;", L"&amp;lt;"},
      {L"&amp;", L"&amp;amp;"},
      {L"&&", L"&amp;&amp;"},
      {L"", L""},
      {L"plain", L"plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.pszEscaped, CKxXML::Escape(c.pszPlain)) << c.pszPlain;
    EXPECT_EQ(c.pszPlain, CKxXML::Unescape(c.pszEscaped)) << c.pszEscaped;
  }
  EXPECT_EQ(L"", CKxXML::Escape(nullptr));

  // Decoding is a single step: what "&amp;" yields is not read again as the start of an entity.
  // Names must match exactly and need their semicolon, so "&AMP;" and "&lt" stay. In "&&lt;;" the
  // first ampersand and the last semicolon are plain text.
  const struct {
    const wchar_t* pszText;
    const wchar_t* pszUnescaped;
  } decoded[] = {
      {L"&amp;lt;", L"&lt;"},
      {L"&#38;&nbsp;&AMP;", L"&#38;&nbsp;&AMP;"},
      {L"&lt&gt;", L"&lt>"},
      {L"&&lt;;", L"&<;"},
  };
  for (const auto& c : decoded) EXPECT_EQ(c.pszUnescaped, CKxXML::Unescape(c.pszText));

  // Unescape undoes Escape for any text.
  std::mt19937 random(3);
  // Special characters and the letters of the entity names, so that some texts already look
  // escaped before Escape sees them.
  const wchar_t kAlphabet[] = L"&<>\"'amplgtquosd;#";
  for (int n = 0; n < 2000; ++n) {
    std::wstring s(random() % 24, L' ');
    for (wchar_t& ch : s) ch = kAlphabet[random() % 18];
    ASSERT_EQ(s, CKxXML::Unescape(CKxXML::Escape(s.c_str()).c_str())) << s;
  }
}

// The rule as written: the five replacements in order, each over the whole
// text by ReplaceAll.
std::wstring ReplaceInTurn(std::wstring s, const wchar_t* const (&pairs)[5][2]) {
  if (!s.empty())
    for (const auto& pair : pairs) ReplaceAll(s, pair[0], pair[1]);
  return s;
}

TEST(KxXMLEntityTest, EscapeAndUnescapeFollowTheReplacementsInTurn) {
  // The ampersand must be replaced first. Later it would catch the ampersands just written, and
  // "<" would go through "&lt;" to "&amp;lt;".
  const wchar_t* const kEscapes[5][2] = {
      {L"&", L"&amp;"}, {L"'", L"&apos;"}, {L"\"", L"&quot;"}, {L">", L"&gt;"}, {L"<", L"&lt;"}};
  // The reverse order for the same reason: with "&amp;" replaced first, "&amp;lt;" would turn into
  // "&lt;" and then into "<".
  const wchar_t* const kUnescapes[5][2] = {
      {L"&lt;", L"<"}, {L"&gt;", L">"}, {L"&quot;", L"\""}, {L"&apos;", L"'"}, {L"&amp;", L"&"}};
  // Letters of the entities and their neighbours, so that near misses,
  // entities glued together and entities inside entities come up often.
  std::mt19937 random(2027);
  // Ampersands and semicolons are repeated to make them more likely, as an entity needs both.
  const wchar_t kAlphabet[] = L"&&&<>\"';;amplgtquosx#";
  const size_t kLetters = sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1;
  for (int n = 0; n < 20000; ++n) {
    std::wstring s(random() % 30, L' ');
    for (wchar_t& ch : s) ch = kAlphabet[random() % kLetters];
    ASSERT_EQ(ReplaceInTurn(s, kEscapes), CKxXML::Escape(s.c_str())) << s;
    ASSERT_EQ(ReplaceInTurn(s, kUnescapes), CKxXML::Unescape(s.c_str())) << s;
  }
  // Every entity glued to the next, and an ampersand before each.
  std::wstring strAll;
  // Gives "&&lt;&&gt;" and so on. The extra ampersand before each entity must stay as it is and
  // must not hide the entity behind it.
  for (const auto& pair : kUnescapes) strAll += std::wstring(L"&") + pair[0];
  EXPECT_EQ(ReplaceInTurn(strAll, kUnescapes), CKxXML::Unescape(strAll.c_str()));
}

TEST(KxXMLEntityTest, FormatToString) {
  EXPECT_EQ(L"<config>\n", FormatToString(L"<%s>%s", L"config", L"\n"));
  EXPECT_EQ(L"  </\x00C9t\x00E9>\n", FormatToString(L"  </%s>%s", L"\x00C9t\x00E9", L"\n"));
  // A null format gives an empty text, just as an empty format does, so a caller cannot tell the
  // two apart.
  EXPECT_EQ(L"", FormatToString(nullptr, L"a", L"b"));
  EXPECT_EQ(L"", FormatToString(L"", L"a", L"b"));
  // The format is not empty here, but its result has length 0, which must also come back as an
  // empty text.
  EXPECT_EQ(L"", FormatToString(L"%s%s", L"", L""));
}

// ---------------------------------------------------------------------------
// Save
// ---------------------------------------------------------------------------

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

TEST_F(KxXMLTest, SaveWritesTheFixedLayout) {
  const std::wstring strPath = Path(L"save.xml");
  {
    TestXML doc;
    doc.Save(strPath.c_str());
    // Without any section the root is still written as a pair of tags. The bytes are compared,
    // which also checks the line ends and the absence of a byte order mark.
    EXPECT_EQ(std::string(kDeclaration) + "<config>\r\n</config>\r\n", Read(strPath));
  }
  {
    TestXML doc;
    doc.Add(L"Common", L"SaveEachVigil", L"1");
    doc.Save(strPath.c_str());
    EXPECT_EQ(std::string(kDeclaration) +
                  "<config>\r\n  <Common>\r\n    <SaveEachVigil>1</SaveEachVigil>\r\n"
                  "  </Common>\r\n</config>\r\n",
              Read(strPath));
  }
  {
    // Only values are escaped; sections without a writable item vanish.
    TestXML doc(L"r\x00E9");
    // One item lacks a key and the next one a value, so nothing in this section can be written and
    // its tags must not appear.
    doc.Add(L"Empty", L"", L"x");
    doc.Add(L"Empty", L"k", L"");
    doc.Add(L"S", L"", L"skip");
    // The key goes out as it stands, although "a&b" holds an ampersand, while the value has all
    // five special characters replaced.
    doc.Add(L"S", L"a&b", L"<\"x\" & 'y'>");
    doc.Add(L"S", L"u", L"\x20AC");
    doc.Save(strPath.c_str());
    EXPECT_EQ(std::string(kDeclaration) +
                  "<r\xC3\xA9>\r\n  <S>\r\n"
                  "    <a&b>&lt;&quot;x&quot; &amp; &apos;y&apos;&gt;</a&b>\r\n"
                  "    <u>\xE2\x82\xAC</u>\r\n  </S>\r\n</r\xC3\xA9>\r\n",
              Read(strPath));
  }
}

TEST_F(KxXMLTest, SaveOfNoPathWritesNothingAndStaysDirty) {
  TestXML doc;
  doc.Add(L"S", L"k", L"v");
  doc.SetDirty();
  doc.Save(nullptr);
  doc.Save(L"");
  // Without a usable path the flag must survive, or the change would be forgotten although it was
  // written nowhere.
  EXPECT_TRUE(doc.IsDirty());
  doc.Save(Path(L"saved.xml").c_str());
  // A completed save clears the flag, so the destructor has nothing left to write.
  EXPECT_FALSE(doc.IsDirty());
  EXPECT_TRUE(std::filesystem::exists(m_dir / L"saved.xml"));
}

TEST_F(KxXMLTest, RoundTripKeepsTheModelAndLosesTheRest) {
  const std::wstring strFirst = Path(L"first.xml");
  const std::wstring strSecond = Path(L"second.xml");
  TestXML doc;
  doc.Add(L"Common", L"SaveEachVigil", L"1");
  // The value already contains the text of an entity, so it returns unchanged only if its
  // ampersand is escaped as well.
  doc.Add(L"Common", L"Entities", L"a<b>&amp;\"q\"'s'");
  // Outer blanks are lost on loading, and TAB, CR and LF inside become one blank each. That leaves
  // one blank after "in" and two before "value".
  doc.Add(L"Common", L"Blanks", L"  in\tner\r\nvalue \t");
  doc.Add(L"Common", L"OnlyBlanks", L" \t\r\n");
  // The only item of its section. It is written, but read back as empty, and the section
  // disappears with it.
  doc.Add(L"Gone", L"OnlyBlanks", L"\t");
  // The last two units are a surrogate pair, one character in UTF-8, and must come back as the
  // same pair.
  doc.Add(L"Unicode", L"K\x00E9y", L"\x00E9\x20AC\xD83D\xDE00");
  // Names are not escaped, so this writes "<a b>", which is read as the name "a" with the
  // attribute "b".
  doc.Add(L"Named", L"a b", L"1");
  // "<c/>" reads as an empty element, so the "2" after it falls to the section as text. The blank
  // run before the section's end tag then clears that text, and Named stays a section with "a"
  // alone.
  doc.Add(L"Named", L"c/", L"2");
  doc.Save(strFirst.c_str());

  TestXML loaded;
  ASSERT_EQ(1, loaded.Load(strFirst.c_str()));
  EXPECT_EQ(
      L"Common{SaveEachVigil=1 Entities=a<b>&amp;\"q\"'s' Blanks=in ner  value} "
      L"Unicode{K\x00E9y=\x00E9\x20AC\xD83D\xDE00} Named{a=1}",
      loaded.Dump());

  // What one load kept, a save and a load give back exactly.
  loaded.Save(strSecond.c_str());
  TestXML again;
  ASSERT_EQ(1, again.Load(strSecond.c_str()));
  EXPECT_EQ(loaded.Dump(), again.Dump());
  // Writes over the first file, so the comparison below is between two saves that both come from
  // loaded contents.
  again.Save(strFirst.c_str());
  EXPECT_EQ(Read(strSecond), Read(strFirst));
}

TEST_F(KxXMLTest, LoadThenSaveDropsWhatIsNotModel) {
  const std::wstring strPath = Path(L"messy.xml");
  Write(strPath,
        "\xEF\xBB\xBF<?xml version=\"1.1\"?><!-- note --><config version=\"2\">\n"
        "\t<Common x=\"1\"><SaveEachVigil>0</SaveEachVigil><Empty/><saveeachvigil>1"
        "</saveeachvigil></Common>\n<Leaf>text</Leaf><Deep><k><x>1</x>v</k></Deep></config>");
  TestXML doc;
  ASSERT_EQ(1, doc.Load(strPath.c_str()));
  // Saves over the file just loaded. The byte order mark, comment, attributes, empty element and
  // leaf are gone. Of the repeated key the first value, 0, stays, and "k" keeps its own text
  // without the nested element.
  doc.Save(strPath.c_str());
  EXPECT_EQ(std::string(kDeclaration) +
                "<config>\r\n  <Common>\r\n    <SaveEachVigil>0</SaveEachVigil>\r\n"
                "  </Common>\r\n  <Deep>\r\n    <k>v</k>\r\n  </Deep>\r\n</config>\r\n",
            Read(strPath));
}

TEST_F(KxXMLTest, DestructorSavesOnlyWhenDirty) {
  // Bare line feeds, no declaration and no indentation: Save would lay it out differently, so even
  // a save with equal contents would show in the bytes.
  const std::string strOriginal =
      "<config>\n<Common>\n<SaveEachVigil>0</SaveEachVigil>\n</Common>\n</config>";
  const std::wstring strPath = Path(L"dtor.xml");
  Write(strPath, strOriginal);
  {
    TestXML doc;
    // A load alone does not make the document dirty; leaving the block must not touch the file.
    ASSERT_EQ(1, doc.Load(strPath.c_str()));
  }
  EXPECT_EQ(strOriginal, Read(strPath));
  {
    TestXML doc;
    ASSERT_EQ(1, doc.Load(strPath.c_str()));
    // Nothing in the contents changed. The flag alone makes the destructor write the file in the
    // fixed layout, to the path kept from Load.
    doc.SetDirty();
  }
  EXPECT_EQ(std::string(kDeclaration) +
                "<config>\r\n  <Common>\r\n    <SaveEachVigil>0</SaveEachVigil>\r\n"
                "  </Common>\r\n</config>\r\n",
            Read(strPath));
  {
    // Never loaded: no path to save to.
    TestXML doc;
    doc.Add(L"S", L"k", L"v");
    doc.SetDirty();
  }
  // The one entry is dtor.xml. A file written by the document without a path would raise the count
  // in this folder.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(m_dir),
                             std::filesystem::directory_iterator()));
}

}  // namespace
