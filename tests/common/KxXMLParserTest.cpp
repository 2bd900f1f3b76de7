/*
 * Checks an XML parser that builds a tree of CKxXMLElm, mostly by writing the tree as one line
 * with Dump and comparing that. ParseString is tested on a table of constructs and then against
 * ParseAsWritten, a plain model of the same rules working one character at a time. The model's
 * RefElm tree is dumped in the same notation, so the two Dump overloads must stay in step.
 * ReferenceStrip models comment removal and serves both its own test and ParseAsWritten. Random
 * inputs use fixed seeds. The last tests cover very deep trees and files in a temporary folder.
 */
#include "KxXMLParser.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

// One element and its subtree as name[attributes]="text"{children}, with #
// for an empty name and the parts left out when empty.
std::wstring Dump(CKxXMLElm& elm) {
  std::wstring s = elm.m_strName.empty() ? L"#" : elm.m_strName;
  if (!elm.m_strAttributes.empty()) s += L"[" + elm.m_strAttributes + L"]";
  if (!elm.m_strText.empty()) s += L"=\"" + elm.m_strText + L"\"";
  // The walk position is kept in the element itself, so dumping changes elm and it cannot be
  // const. The recursion moves only the child's own position, which leaves this walk intact.
  CKxXMLElm* pChild = elm.GetFirstChild();
  if (pChild != nullptr) {
    s += L"{";
    for (bool bFirst = true; pChild != nullptr; pChild = elm.GetNextChild(), bFirst = false) {
      if (!bFirst) s += L" ";
      s += Dump(*pChild);
    }
    s += L"}";
  }
  return s;
}

// Checks that every element's m_pParent names the element that holds it.
bool ParentsConsistent(CKxXMLElm& elm) {
  // Recurses once per level, so it suits the small trees here; the test with a million levels
  // walks with a loop instead.
  for (CKxXMLElm* p = elm.GetFirstChild(); p != nullptr; p = elm.GetNextChild())
    if (p->m_pParent != &elm || !ParentsConsistent(*p)) return false;
  return true;
}

struct ParseCase {
  const wchar_t* pszText;
  // 1 also for badly nested or unfinished tags. The rows that expect 0 all hold a comment that is
  // broken or never closed.
  int nResult;
  const wchar_t* pszTree;
};

TEST(KxXMLParserTest, ConstructsBecomeTheseTrees) {
  const ParseCase cases[] = {
      // What the document writes, in several layouts.
      {L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n  <Common>\n"
       L"    <SaveEachVigil>1</SaveEachVigil>\n  </Common>\n</config>\n",
       1, L"config{Common{SaveEachVigil=\"1\"}}"},
      {L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n  <Common>\r\n"
       L"    <SaveEachVigil>1</SaveEachVigil>\r\n  </Common>\r\n</config>\r\n",
       1, L"config{Common{SaveEachVigil=\"1\"}}"},
      {L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<config>\r  <Common>\r"
       L"    <SaveEachVigil>1</SaveEachVigil>\r  </Common>\r</config>\r",
       1, L"config{Common{SaveEachVigil=\"1\"}}"},
      {L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><Common>"
       L"<SaveEachVigil>1</SaveEachVigil></Common></config>",
       1, L"config{Common{SaveEachVigil=\"1\"}}"},
      {L"\t<config>\t<Common\t>\t<SaveEachVigil>\t1\t</SaveEachVigil></Common></config>", 1,
       L"config{Common{SaveEachVigil=\"1\"}}"},
      // Empty and blank texts.
      {L"", 1, L"#"},
      {L"   \t \r\n ", 1, L"#"},
      {L"<a><b>x</b><c/></a>", 1, L"a{b=\"x\" c}"},
      // End tags close whatever is current; the root is never left.
      {L"<a><b>1</c></a>", 1, L"a{b=\"1\"}"},
      {L"<a></a><b><c>2</c></b>", 1, L"a{b{c=\"2\"}}"},
      {L"<a/><b/>", 1, L"a{b}"},
      {L"</a></b><r><x/></r>", 1, L"r{x}"},
      // Names end at the first blank; the root's tag is trimmed first.
      {L"< a >", 1, L"a"},
      {L"<r>< a ></r>", 1, L"r{#[a]}"},
      {L"<r><e  k=v  w=u ></e></r>", 1, L"r{e[k=v  w=u]}"},
      {L"< r  x=\"1\"  ><e k=\"&lt;\"/></r>", 1, L"r[x=\"1\"]{e[k=\"&lt;\"]}"},
      // Texts: trimmed, inner blanks kept, the run before the last "<" wins.
      {L"<a>  x  y  </a>", 1, L"a=\"x  y\""},
      {L"<a>x\ty\r\nz</a>", 1, L"a=\"x y  z\""},
      {L"<a>\x00A0x\f</a>", 1, L"a=\"\x00A0x\f\""},
      {L"<a>x<b>y</b>z</a>", 1, L"a=\"z\"{b=\"y\"}"},
      {L"<a>&lt;&amp;</a>", 1, L"a=\"&lt;&amp;\""},
      {L"<a>x</a>tail", 1, L"a=\"x\""},
      {L"<r><a>x</a><b", 1, L"r{a=\"x\"}"},
      {L"head<a>x</a>", 1, L"a=\"x\""},
      // Comments are removed wherever they stand.
      {L"<a>1<!-- c -->2</a>", 1, L"a=\"12\""},
      {L"<a>1<!--x-->2<!--y-->3</a>", 1, L"a=\"123\""},
      {L"<a<!-- c --> k=v>x</a>", 1, L"a[k=v]=\"x\""},
      {L"<!---->", 1, L"#"},
      {L"<!-- <a> -->", 1, L"#"},
      {L"<a>x--></a>", 1, L"a{#=\"x--\"}"},
      // An erased comment can join what stood around it into a new one.
      {L"<a>1<!<!-- x -->-- y -->2</a>", 1, L"a=\"12\""},
      {L"<a>1<!-<!--x-->- y -->2</a>", 1, L"a=\"12\""},
      {L"<a>1<<!--x-->!-- y -->2</a>", 1, L"a=\"12\""},
      {L"<a><!<!--x-->--</a>", 0, L"#"},
      {L"<a><!-- c </a>", 0, L"#"},
      {L"<!-- a <!-- b -->", 0, L"#"},
      {L"<!-->", 0, L"#"},
      {L"<!--->", 0, L"#"},
      {L"<a>1<!--x-->2<!-- y", 0, L"#"},
      // Declarations, processing instructions and other markup end at ">".
      {L"<a><?pi x?>y</a>", 1, L"a=\"y\""},
      {L"<a><!x>y</a>", 1, L"a=\"y\""},
      {L"<a><?pi?>  <b>1</b></a>", 1, L"a{b=\"1\"}"},
      {L"<a><![CDATA[x]]></a>", 1, L"a"},
      {L"<a><![CDATA[1>2]]></a>", 1, L"a{#=\"2]]\"}"},
      {L"<!DOCTYPE a><a/>", 1, L"a"},
      // A stray ">" opens a nameless element that takes the text around it.
      {L"<a><b>1>2</b><c>3</c></a>", 1, L"a{b{#=\"12\" c=\"3\"}}"},
      {L"x>y<a/>", 1, L"a=\"xy\""},
      {L"<a></><b>1</b></a>", 1, L"a{# b=\"1\"}"},
      {L"</><a/>", 1, L"a"},
      {L"<><a/>", 1, L"a"},
      {L"<a><>x</a>", 1, L"a{#=\"x\"}"},
      // A "<" inside an open tag stays in that tag and is not collected.
      {L"<a>t<b<c>u</a>", 1, L"a{bc=\"u\"}"},
      {L"<a><b</c>x</a>", 1, L"a=\"x\""},
      {L"<a><b<!x>y</a>", 1, L"a=\"y\""},
  };
  for (const ParseCase& c : cases) {
    // A fresh parser for each row, so that no row can pass on what an earlier one left behind.
    CKxXMLParser parser;
    EXPECT_EQ(c.nResult, parser.ParseString(c.pszText)) << c.pszText;
    // Compared for failing rows as well: a result of 0 must leave an empty root, written as "#".
    EXPECT_EQ(c.pszTree, Dump(parser.m_root)) << c.pszText;
    // The dumped text cannot show a wrong parent pointer, and end tags climb by these pointers.
    EXPECT_TRUE(ParentsConsistent(parser.m_root)) << c.pszText;
    EXPECT_EQ(nullptr, parser.m_root.m_pParent);
  }
}

TEST(KxXMLParserTest, NullTextGivesAnEmptyRoot) {
  CKxXMLParser parser;
  // Fills name, attributes, text and children, so that the null parse has something of each kind
  // to clear.
  ASSERT_EQ(1, parser.ParseString(L"<a x=1>t<b/></a>"));
  EXPECT_EQ(1, parser.ParseString(nullptr));
  EXPECT_EQ(L"#", Dump(parser.m_root));
  EXPECT_EQ(L"", parser.m_root.m_strAttributes);
  EXPECT_EQ(L"", parser.m_strSource);
}

TEST(KxXMLParserTest, SourceKeepsBlanksAndLosesComments) {
  CKxXMLParser parser;
  ASSERT_EQ(1, parser.ParseString(L"<a>\r\n\t1<!-- c\n -->2</a>"));
  // CR, LF and TAB turn into one blank each, which makes three before the "1". The line feed
  // inside the comment goes away with the comment.
  EXPECT_EQ(L"<a>   12</a>", parser.m_strSource);
}

TEST(KxXMLParserTest, ParseReplacesTheEarlierTree) {
  CKxXMLParser parser;
  ASSERT_EQ(1, parser.ParseString(L"<a k=v>t<b><c/></b>u</a>"));
  // The root's text is "u", because the run before the last "<" replaces the "t" stored earlier.
  ASSERT_EQ(L"a[k=v]=\"u\"{b{c}}", Dump(parser.m_root));
  EXPECT_EQ(1, parser.ParseString(L"<x><y>1</y></x>"));
  EXPECT_EQ(L"x{y=\"1\"}", Dump(parser.m_root));
  // A failed parse drops the earlier tree too; it does not keep the last good one.
  EXPECT_EQ(0, parser.ParseString(L"<x><!-- "));
  EXPECT_EQ(L"#", Dump(parser.m_root));
  EXPECT_EQ(nullptr, parser.m_root.GetFirstChild());
}

TEST(KxXMLParserTest, ChildWalksNestAndEndAtNull) {
  CKxXMLParser parser;
  ASSERT_EQ(1, parser.ParseString(L"<r><a><x/><y/></a><b/></r>"));
  CKxXMLElm& root = parser.m_root;
  EXPECT_EQ(nullptr, root.GetNextChild());  // no walk started

  CKxXMLElm* pA = root.GetFirstChild();
  ASSERT_NE(nullptr, pA);
  // This inner walk must not move the root's position: the root's next child further down is still
  // "b".
  EXPECT_EQ(L"x", pA->GetFirstChild()->m_strName);
  EXPECT_EQ(L"y", pA->GetNextChild()->m_strName);
  EXPECT_EQ(nullptr, pA->GetNextChild());
  EXPECT_EQ(nullptr, pA->GetNextChild());  // a finished walk stays finished
  CKxXMLElm* pB = root.GetNextChild();
  ASSERT_NE(nullptr, pB);
  EXPECT_EQ(L"b", pB->m_strName);
  EXPECT_EQ(nullptr, pB->GetFirstChild());
  EXPECT_EQ(nullptr, root.GetNextChild());
  EXPECT_EQ(pA, root.GetFirstChild());  // starts afresh
}

// ---------------------------------------------------------------------------
// Comments against the rule as written: erase the first complete comment and
// search again from the start.
// ---------------------------------------------------------------------------

int ReferenceStrip(std::wstring& s) {
  // Each pass either returns or removes at least the seven characters of the two marks, so the
  // loop ends.
  for (;;) {
    const size_t nOpen = s.find(L"<!--");
    if (nOpen == std::wstring::npos) return 1;
    // The search starts behind the opening mark, so its dashes cannot serve twice: "<!-->" and
    // "<!--->" are not complete comments.
    const size_t nClose = s.find(L"-->", nOpen + 4);
    if (nClose == std::wstring::npos) return 0;
    // A second opening mark before the closing one is an error, as in "<!-- a <!-- b -->". The
    // text keeps the removals made up to then.
    const size_t nNext = s.find(L"<!--", nOpen + 4);
    if (nNext != std::wstring::npos && nNext < nClose) return 0;
    s.erase(nOpen, nClose + 3 - nOpen);
  }
}

TEST(KxXMLParserTest, StripCommentsMatchesRepeatedEraseFromTheStart) {
  std::mt19937 random(20260);
  // The four characters that make up the comment marks and one other, so whole, broken and
  // overlapping marks are frequent in short texts.
  const wchar_t kAlphabet[] = L"<!->a";
  for (int n = 0; n < 20000; ++n) {
    std::wstring s(random() % 40, L' ');
    for (wchar_t& ch : s) ch = kAlphabet[random() % 5];
    std::wstring strExpected = s;
    const int nExpected = ReferenceStrip(strExpected);

    CKxXMLParser parser;
    // The source is set directly to test the removal alone, without the rest of a parse.
    parser.m_strSource = s;
    ASSERT_EQ(nExpected, parser.StripComments()) << s;
    // Compared on failure too: from "<!---->a<!--" the first comment must be gone and "a<!--"
    // left, although the result is 0.
    ASSERT_EQ(strExpected, parser.m_strSource) << s;
  }
}

// ---------------------------------------------------------------------------
// The whole parse against its rules as written, one character at a time.
// ---------------------------------------------------------------------------

struct RefElm {
  std::wstring strName, strAttributes, strText;
  // The elements are held by pointer, so they keep their addresses when a vector grows, and
  // pParent and the current element stay valid.
  std::vector<std::unique_ptr<RefElm>> children;
  // Null for the root alone; closing a tag relies on this to stop there.
  RefElm* pParent = nullptr;
};

// Must give the same text as the other Dump, character for character, since the results of the two
// are compared directly.
std::wstring Dump(const RefElm& elm) {
  std::wstring s = elm.strName.empty() ? L"#" : elm.strName;
  if (!elm.strAttributes.empty()) s += L"[" + elm.strAttributes + L"]";
  if (!elm.strText.empty()) s += L"=\"" + elm.strText + L"\"";
  if (!elm.children.empty()) {
    s += L"{";
    for (size_t i = 0; i < elm.children.size(); ++i)
      s += (i > 0 ? L" " : L"") + Dump(*elm.children[i]);
    s += L"}";
  }
  return s;
}

void TrimBlanks(std::wstring& s) {
  const size_t nFirst = s.find_first_not_of(L" \t");
  // Past this line a character other than a blank exists, so the search from the end cannot fail.
  // "  x  y  " gives start 2 and length 4, that is "x  y" with its inner blanks.
  if (nFirst == std::wstring::npos) return s.clear();
  s = s.substr(nFirst, s.find_last_not_of(L" \t") - nFirst + 1);
}

void SplitAtBlank(const std::wstring& strContent, RefElm& elm) {
  // A leading blank gives an empty name and moves the rest to the attributes: " a " becomes a
  // nameless element with the attributes "a".
  const size_t nBlank = strContent.find(L' ');
  elm.strName = strContent.substr(0, nBlank);
  if (nBlank == std::wstring::npos) return;
  elm.strAttributes = strContent.substr(nBlank + 1);
  TrimBlanks(elm.strAttributes);
}

// strTag runs up to and including the ">". pCurrent is changed for the caller: a start tag moves
// it down to the new element, an end tag moves it up, and an empty tag does both.
void ReadTagAsWritten(const std::wstring& strTag, RefElm& root, RefElm*& pCurrent) {
  enum { kStart, kEnd, kEmpty } kind = kStart;
  std::wstring strContent;
  for (size_t k = 0; k < strTag.size(); ++k) {
    const wchar_t t = strTag[k];
    // Looks at the previous character anywhere in the tag, not only at its start. So "<b<!x>" is
    // dropped as a whole and "<b</c>" counts as an end tag.
    const bool bAfterOpen = k > 0 && strTag[k - 1] == L'<';
    if (bAfterOpen && (t == L'!' || t == L'?')) return;
    if (bAfterOpen && t == L'/') {
      kind = kEnd;
    } else if (k > 0 && strTag[k - 1] == L'/' && t == L'>') {
      kind = kEmpty;
      // Removes the slash collected one round earlier: "c/" becomes "c". In "</>" the slash was
      // taken as an end mark and never collected, so the content may be empty here; the tag then
      // counts as a nameless empty element.
      if (!strContent.empty()) strContent.pop_back();
    } else if (t != L'<' && t != L'>') {
      strContent += t;
    }
  }
  // Until the root has a name, a tag names it instead of adding a child. Only this branch trims
  // first, so "< a >" names the root "a", while the same tag further down gives a nameless child.
  if (kind != kEnd && root.strName.empty()) {
    TrimBlanks(strContent);
    SplitAtBlank(strContent, root);
  } else if (kind != kEnd) {
    pCurrent->children.push_back(std::make_unique<RefElm>());
    RefElm* pElm = pCurrent->children.back().get();
    pElm->pParent = pCurrent;
    SplitAtBlank(strContent, *pElm);
    pCurrent = pElm;
  }
  // The name in an end tag is not compared with the open element. At the root nothing happens, so
  // in "<a/><b/>" the second element still becomes a child of the first.
  if (kind != kStart && pCurrent->pParent != nullptr) pCurrent = pCurrent->pParent;
}

int ParseAsWritten(const std::wstring& strText, RefElm& root, RefElm*& pCurrent,
                   std::wstring& strSource) {
  pCurrent = &root;
  strSource = strText;
  // Blanks are evened out before comments are removed and tags are read, so the later steps meet
  // only the space character.
  for (wchar_t ch : {L'\n', L'\r', L'\t'})
    for (wchar_t& c : strSource)
      if (c == ch) c = L' ';
  // The root has not been touched yet, so a failure leaves it empty.
  if (!ReferenceStrip(strSource)) return 0;
  std::wstring strTag, strRun;
  bool bInTag = false;
  for (wchar_t c : strSource) {
    if (c == L'<') {
      strTag += c;
      TrimBlanks(strRun);
      // An empty run overwrites as well. In "<a>t<b<c>u</a>" the first "<" after the "t" stores
      // it, and the next one, with nothing collected since, wipes it again.
      pCurrent->strText = strRun;
      strRun.clear();
      bInTag = true;
    } else if (c == L'>') {
      strTag += c;
      // The text run is not cleared here. In "<a><b>1>2</b>" the stray ">" is read as a tag
      // without content and opens a nameless child; "2" then joins the waiting "1", and "12" goes
      // to that child at the next "<".
      ReadTagAsWritten(strTag, root, pCurrent);
      strTag.clear();
      bInTag = false;
    } else {
      (bInTag ? strTag : strRun) += c;
    }
  }
  // What is still being collected at the end is lost: "<r><a>x</a><b" gives r{a="x"} without a
  // "b".
  return 1;
}

// The positions among their siblings on the way from the root down to an
// element.
std::vector<size_t> PathTo(const RefElm* pElm) {
  std::vector<size_t> path;
  for (; pElm->pParent != nullptr; pElm = pElm->pParent) {
    size_t i = 0;
    while (pElm->pParent->children[i].get() != pElm) ++i;
    // The climb goes from the element up to the root, so each position goes in front of those
    // found before it.
    path.insert(path.begin(), i);
  }
  return path;
}

std::vector<size_t> PathTo(const CKxXMLElm* pElm) {
  std::vector<size_t> path;
  for (; pElm->m_pParent != nullptr; pElm = pElm->m_pParent) {
    size_t i = 0;
    // The loop has no end test of its own: it relies on the list of m_pParent holding the element.
    for (auto* pNode = pElm->m_pParent->m_children.GetFirstNode(); pNode->pData != pElm;
         pNode = pNode->pNext)
      ++i;
    path.insert(path.begin(), i);
  }
  return path;
}

// Texts of single characters, and texts of tags, declarations, stray angle
// brackets and (in every other one) comment marks glued at random, so that
// the rare rules come up; most texts with comment marks hold a broken one.
TEST(KxXMLParserTest, ParseFollowsItsRulesAsWritten) {
  std::mt19937 random(1105);
  // The two comment marks must stay last, because the count is reduced by 2 to leave them out.
  const wchar_t* const kPieces[] = {
      L"<a>",  L"</a>",  L"<b/>", L"< c k=v >", L"</>",  L"<>",
      L"<!x>", L"<?p?>", L"<",    L">",         L"/",    L" ",
      L"\t",   L"\r\n",  L"x",    L"y z",       L"&lt;", L"<![CDATA[1>2]]>",
      L"<!--", L"-->",
  };
  const size_t kPieceCount = sizeof(kPieces) / sizeof(kPieces[0]);
  const wchar_t kAlphabet[] = L"<<>>//!?-- ab\t\n=";
  // Without the terminator. Characters repeated in the alphabet are drawn more often.
  const size_t kLetters = sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1;
  // One parser serves all rounds, so anything left over from an earlier text would show as a
  // difference.
  CKxXMLParser parser;
  for (int n = 0; n < 30000; ++n) {
    std::wstring strText;
    const int nLength = static_cast<int>(random() % 40);
    // The rounds go by n % 3: 0 draws single characters, 1 draws all pieces, 2 draws pieces
    // without comment marks.
    const size_t nPieces = n % 3 == 1 ? kPieceCount : kPieceCount - 2;
    for (int i = 0; i < nLength; ++i) {
      if (n % 3 == 0)
        strText += kAlphabet[random() % kLetters];
      else
        strText += kPieces[random() % nPieces];
    }

    RefElm root;
    RefElm* pCurrent = nullptr;
    std::wstring strSource;
    const int nExpected = ParseAsWritten(strText, root, pCurrent, strSource);
    ASSERT_EQ(nExpected, parser.ParseString(strText.c_str())) << strText;
    if (nExpected == 0) {
      // After a failure only the empty tree is compared; the source and the current element are
      // left open.
      ASSERT_EQ(L"#", Dump(parser.m_root)) << strText;
      continue;
    }
    ASSERT_EQ(Dump(root), Dump(parser.m_root)) << strText;
    ASSERT_EQ(strSource, parser.m_strSource) << strText;
    // Pointers into two different trees cannot be compared, so the current elements are matched by
    // their way from the root.
    ASSERT_EQ(PathTo(pCurrent), PathTo(parser.m_pCurrent)) << strText;
  }
}

TEST(KxXMLParserTest, MalformedTextNeverBreaksTheTree) {
  std::mt19937 random(7);
  const wchar_t kAlphabet[] = L"<>/!?- ab\t\"=&";
  CKxXMLParser parser;
  for (int n = 0; n < 5000; ++n) {
    std::wstring s(random() % 200, L' ');
    for (wchar_t& ch : s) ch = kAlphabet[random() % 13];
    const int nResult = parser.ParseString(s.c_str());
    ASSERT_TRUE(nResult == 0 || nResult == 1) << s;
    ASSERT_TRUE(ParentsConsistent(parser.m_root)) << s;
    if (nResult == 0) {
      // Even on arbitrary input a failed parse may not leave a partial tree.
      ASSERT_EQ(nullptr, parser.m_root.GetFirstChild()) << s;
    }
  }
}

TEST(KxXMLParserTest, MillionNestedElementsParseAndAreFreed) {
  const int kDepth = 1000000;
  std::wstring strText;
  strText.reserve(kDepth * 3 + 8);
  for (int i = 0; i < kDepth; ++i) strText += L"<a>";
  strText += L"deep";

  {
    CKxXMLParser parser;
    ASSERT_EQ(1, parser.ParseString(strText.c_str()));
    int nDepth = 0;
    CKxXMLElm* pElm = &parser.m_root;
    // A loop, since recursion a million levels deep could exhaust the stack.
    for (CKxXMLElm* pChild; (pChild = pElm->GetFirstChild()) != nullptr; pElm = pChild) {
      ASSERT_EQ(pElm, pChild->m_pParent);
      ++nDepth;
    }
    // The first tag names the root, so only 999999 levels lie below it.
    EXPECT_EQ(kDepth - 1, nDepth);
    // No tag was closed, so the parser must still stand on the deepest element.
    EXPECT_EQ(pElm, parser.m_pCurrent);

    // The reset at the start of a parse frees the deep tree...
    ASSERT_EQ(1, parser.ParseString(L"<x/>"));
    EXPECT_EQ(L"x", Dump(parser.m_root));
    // ...and so does the destructor at the end of this block.
    ASSERT_EQ(1, parser.ParseString(strText.c_str()));
  }

  // An element's own destructor frees a deep subtree too.
  CKxXMLElm* pTop = new CKxXMLElm;
  CKxXMLElm* pElm = pTop;
  for (int i = 0; i < kDepth; ++i) {
    CKxXMLElm* pChild = new CKxXMLElm;
    pChild->m_pParent = pElm;
    pElm->m_children.AddTail(pChild);
    // With these leaves the tree is not a plain chain, so freeing it must cope with siblings at
    // each depth as well.
    pElm->m_children.AddTail(new CKxXMLElm);  // a leaf sibling at every level
    pElm = pChild;
  }
  delete pTop;
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

class KxXMLParserFileTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a folder.
  void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }
  void Write(const std::string& bytes) { ASSERT_TRUE(kxtest::WriteBytes(m_path, bytes)); }

  // Declared before m_path, whose initialiser calls it; members are initialised in the order of
  // their declaration.
  kxtest::TempFolder m_folder{L"kxparser"};
  const std::wstring m_path = m_folder.Path(L"config.xml");
};

TEST_F(KxXMLParserFileTest, MissingAndEmptyFilesLeaveTheTree) {
  CKxXMLParser parser;
  // A missing file is no error: the result is 1 and the tree stays as it was.
  EXPECT_EQ(1, parser.ParseFile(m_path.c_str()));
  EXPECT_EQ(L"#", Dump(parser.m_root));

  ASSERT_EQ(1, parser.ParseString(L"<kept/>"));
  EXPECT_EQ(1, parser.ParseFile(m_path.c_str()));
  EXPECT_EQ(L"kept", Dump(parser.m_root));
  Write("");
  EXPECT_EQ(1, parser.ParseFile(m_path.c_str()));
  EXPECT_EQ(L"kept", Dump(parser.m_root));
}

TEST_F(KxXMLParserFileTest, FilesGiveTheTreeOfTheirText) {
  const struct {
    const char* pszBytes;
    int nResult;
    const wchar_t* pszTree;
  } cases[] = {
      // 0x1A ends the data of a text-mode read: no text, and the tree stays.
      {"\x1A<a>1</a>", 0, L"kept"},
      {"\xEF\xBB\xBF", 1, L"#"},
      {"\xEF\xBB\xBF<config>\r\n  <Common>\r\n    <K>\xC3\xA9\xE2\x82\xAC</K>\r\n"
       "  </Common>\r\n</config>\r\n",
       1, L"config{Common{K=\"\x00E9\x20AC\"}}"},
      {"<config><!-- <Common/>\r\n</config>\r\n", 0, L"#"},
  };
  for (const auto& c : cases) {
    Write(c.pszBytes);
    CKxXMLParser parser;
    // The earlier tree shows whether ParseFile got as far as replacing it. A file with only a byte
    // order mark empties it with result 1, a broken comment empties it with result 0, and a read
    // that yields no text leaves it alone.
    ASSERT_EQ(1, parser.ParseString(L"<kept/>"));
    EXPECT_EQ(c.nResult, parser.ParseFile(m_path.c_str())) << c.pszBytes;
    EXPECT_EQ(c.pszTree, Dump(parser.m_root)) << c.pszBytes;
  }
}

}  // namespace
