#include "KxXMLParser.h"

#include <cwchar>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

#include "KxFile.h"

namespace {

const wchar_t kCommentOpen[] = L"<!--";
const wchar_t kCommentClose[] = L"-->";
const size_t kCommentOpenLength = 4;
const size_t kCommentCloseLength = 3;

typedef std::wstring_view View;

// view.find(needle, nFrom) as a plain loop: the library's find calls the
// run-time's wmemchr at every occurrence of the needle's first character.
size_t Find(View view, View needle, size_t nFrom = 0) {
  if (needle.size() > view.size()) return View::npos;
  const size_t nLast = view.size() - needle.size();
  for (size_t i = nFrom; i <= nLast; ++i) {
    if (view[i] == needle[0] && view.compare(i, needle.size(), needle) == 0) return i;
  }
  return View::npos;
}

bool IsBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }

// TrimLeft and TrimRight on a view.
View Trimmed(View s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits the content of a tag at its first blank into the name and the rest,
// which is trimmed.
void SplitTagContent(View content, std::wstring& strName, std::wstring& strAttributes) {
  const size_t nBlank = content.find(L' ');
  strName.assign(content.substr(0, nBlank));
  if (nBlank != View::npos) strAttributes.assign(Trimmed(content.substr(nBlank + 1)));
}

}  // namespace

CKxXMLParser::CKxXMLParser() : m_pCurrent(nullptr) {}

CKxXMLParser::~CKxXMLParser() {}

// ---------------------------------------------------------------------------
// Entry points
// ---------------------------------------------------------------------------

int CKxXMLParser::ParseFile(const wchar_t* pszPath) { return ParseFile(pszPath, nullptr); }

int CKxXMLParser::ParseFile(const wchar_t* pszPath, const LeaveHook* pHook) {
  if (pszPath == nullptr) return 1;
  std::wstring strText;
  try {
    std::error_code ec;
    const std::uintmax_t nSize = std::filesystem::file_size(std::filesystem::path(pszPath), ec);
    if (ec || nSize == 0) return 1;
    CKxFile file;
    file.OpenForRead(pszPath);
    file.ReadAll(strText);
  } catch (const std::bad_alloc&) {
    // A file too large for memory reads as one that cannot be read.
    return OutOfMemory();
  }
  if (strText.empty()) return 0;
  // The text holds no NUL (the converter stops at the first), so handing it
  // over whole is ParseString of its characters without a second copy.
  return Parse(std::move(strText), pHook);
}

int CKxXMLParser::ParseString(const wchar_t* pszText) {
  std::wstring strText;
  try {
    if (pszText != nullptr) strText = pszText;
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
  return Parse(std::move(strText), nullptr);
}

// Out of memory, in the hook as well, gives 0 and the empty root.
int CKxXMLParser::Parse(std::wstring&& strText, const LeaveHook* pHook) {
  try {
    Reset();
    m_strSource = std::move(strText);
    // LF, CR and TAB become blanks, in one pass; the store is unconditional so
    // that the loop vectorises.
    for (wchar_t& ch : m_strSource) ch = (ch == L'\n' || ch == L'\r' || ch == L'\t') ? L' ' : ch;
    if (!StripComments()) return 0;
    Scan(pHook);
    return 1;
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}

// Out of memory while reading, copying or building: an empty tree rather
// than half of one.
int CKxXMLParser::OutOfMemory() {
  Reset();
  m_strSource.clear();
  m_strSource.shrink_to_fit();
  return 0;
}

void CKxXMLParser::Reset() {
  m_root.FreeChildren();
  m_pCurrent = &m_root;
  m_root.m_pParent = nullptr;
  m_root.m_strName.clear();
  m_root.m_strAttributes.clear();
  m_root.m_strText.clear();
  m_root.m_pChildCursor = nullptr;
}

// ---------------------------------------------------------------------------
// Comments
// ---------------------------------------------------------------------------

// Gives the same text as erasing the first comment and searching again from
// the start until none is left, in one pass: the text before the first
// "<!--" never holds one, so after an erasure only the last three characters
// kept can begin a new "<!--" together with what follows the "-->". The text
// kept is moved down in place: it ends at nOut, the text still to read begins
// at nIn, and every erasure takes at least seven characters, so what is still
// to read is never overwritten and can be searched as it stands.
int CKxXMLParser::StripComments() {
  std::wstring& s = m_strSource;
  if (s.empty()) return 1;
  const size_t nFirst = Find(s, kCommentOpen);
  if (nFirst == std::wstring::npos) return 1;

  wchar_t* const pch = &s[0];
  const size_t nSize = s.size();
  size_t nOut = nFirst;
  size_t nIn = nFirst;
  // Moves the text from nIn up to nEnd behind the text kept.
  const auto keep = [&](size_t nEnd) {
    std::wmemmove(pch + nOut, pch + nIn, nEnd - nIn);
    nOut += nEnd - nIn;
    nIn = nEnd;
  };
  const auto keptEndsWithCommentOpen = [&] {
    return nOut >= kCommentOpenLength &&
           std::wmemcmp(pch + nOut - kCommentOpenLength, kCommentOpen, kCommentOpenLength) == 0;
  };
  for (;;) {
    // Find the next comment start: first one that ends within the next
    // three characters (it may begin in the kept text), else the next one
    // wholly in the rest of the input.
    const size_t nResume = nIn;
    bool bFound = false;
    for (int k = 0; k < 3 && nIn < nSize && !bFound; ++k) {
      keep(nIn + 1);
      bFound = pch[nOut - 1] == L'-' && keptEndsWithCommentOpen();
    }
    if (!bFound) {
      const size_t nOpen = Find(s, kCommentOpen, nResume);
      if (nOpen == std::wstring::npos) {
        keep(nSize);
        s.resize(nOut);
        return 1;
      }
      keep(nOpen + kCommentOpenLength);
    }

    // The kept text ends with "<!--" and the comment's body begins at nIn.
    const size_t nClose = Find(s, kCommentClose, nIn);
    const std::wstring_view body = std::wstring_view(s).substr(
        nIn, nClose == std::wstring::npos ? std::wstring_view::npos
                                          : nClose + kCommentCloseLength - nIn);
    if (nClose == std::wstring::npos || Find(body, kCommentOpen) != View::npos) {
      keep(nSize);
      s.resize(nOut);
      return 0;
    }
    nOut -= kCommentOpenLength;
    nIn = nClose + kCommentCloseLength;
  }
}

// ---------------------------------------------------------------------------
// Tags
// ---------------------------------------------------------------------------

// The tag buffer of the rules is always one stretch of the source: from the
// first "<" after the last ">" up to the next ">", or that ">" alone. The
// text run is one stretch too, unless a ">" outside a tag split it; only
// then are its pieces gathered in a string.
void CKxXMLParser::Scan(const LeaveHook* pHook) {
  const wchar_t* const pBegin = m_strSource.data();
  const wchar_t* const pEnd = pBegin + m_strSource.size();
  const wchar_t* pTag = nullptr;  // the "<" that opened the tag, null outside a tag
  bool bTagHoldsOpen = false;     // a further "<" stands inside the tag
  const wchar_t* pRun = pBegin;   // where the run's last piece begins
  std::wstring strRun;            // the run's earlier pieces
  bool bRunSplit = false;
  std::wstring strContent;
  for (const wchar_t* pch = pBegin;; ++pch) {
    // A plain loop: find_first_of calls the run-time's wmemchr per character.
    while (pch < pEnd && *pch != L'<' && *pch != L'>') ++pch;
    if (pch == pEnd) break;

    if (*pch == L'<') {
      if (pTag != nullptr) {
        // The run was emptied at the tag's "<" and has taken nothing since.
        m_pCurrent->m_strText.clear();
        bTagHoldsOpen = true;
      } else if (bRunSplit) {
        strRun.append(pRun, pch);
        m_pCurrent->m_strText.assign(Trimmed(strRun));
        strRun.clear();
        bRunSplit = false;
      } else {
        m_pCurrent->m_strText.assign(Trimmed(View(pRun, static_cast<size_t>(pch - pRun))));
      }
      if (pTag == nullptr) pTag = pch;
    } else if (pTag != nullptr) {
      ReadTag(View(pTag, static_cast<size_t>(pch + 1 - pTag)), bTagHoldsOpen, strContent, pHook);
      pTag = nullptr;
      bTagHoldsOpen = false;
      pRun = pch + 1;
    } else {
      strRun.append(pRun, pch);
      bRunSplit = true;
      pRun = pch + 1;
      ReadTag(View(pch, 1), false, strContent, pHook);
    }
  }
  // What is left in the run and the tag buffer belongs to no element.
}

// tag is the tag buffer, ending in ">". Without a further "<" inside it, only
// its first character can be preceded by "<" and only its ">" can be
// preceded by "/", so the content is a stretch of it; otherwise the rules
// run character by character.
void CKxXMLParser::ReadTag(View tag, bool bHoldsOpen, std::wstring& strContent,
                           const LeaveHook* pHook) {
  enum { kStart, kEnd, kEmpty } kind = kStart;
  View content;
  if (!bHoldsOpen && tag.front() == L'<') {
    size_t nFirst = 1;
    if (tag[1] == L'!' || tag[1] == L'?') return;
    if (tag[1] == L'/') {
      kind = kEnd;
      nFirst = 2;
    }
    size_t nLast = tag.size() - 1;  // the ">"
    if (tag.size() > 2 && tag[nLast - 1] == L'/') {
      kind = kEmpty;
      if (nLast > nFirst) --nLast;
    }
    content = tag.substr(nFirst, nLast > nFirst ? nLast - nFirst : 0);
  } else {
    strContent.clear();
    for (size_t k = 0; k < tag.size(); ++k) {
      const wchar_t t = tag[k];
      const wchar_t p = k > 0 ? tag[k - 1] : L'\0';
      if (k > 0 && p == L'<' && (t == L'!' || t == L'?')) return;
      if (k > 0 && p == L'<' && t == L'/') {
        kind = kEnd;
      } else if (k > 0 && p == L'/' && t == L'>') {
        kind = kEmpty;
        if (!strContent.empty()) strContent.pop_back();
      } else if (t != L'<' && t != L'>') {
        strContent.push_back(t);
      }
    }
    content = strContent;
  }

  if (kind != kEnd) {
    if (m_root.m_strName.empty())
      SplitTagContent(Trimmed(content), m_root.m_strName, m_root.m_strAttributes);
    else
      AddElement(content);
  }
  if (kind != kStart && m_pCurrent->m_pParent != nullptr) {
    m_pCurrent = m_pCurrent->m_pParent;
    if (pHook != nullptr && m_pCurrent == &m_root) pHook->pfnLeft(pHook->pContext, m_root);
  }
}

void CKxXMLParser::AddElement(View content) {
  std::unique_ptr<CKxXMLElm> pElm(new CKxXMLElm);
  pElm->m_pParent = m_pCurrent;
  SplitTagContent(content, pElm->m_strName, pElm->m_strAttributes);
  m_pCurrent->m_children.AddTail(pElm.get());
  m_pCurrent = pElm.release();
}
