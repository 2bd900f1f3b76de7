#include "KxXMLParser.h"

#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

#include "KxFile.h"
#include "KxStringUtil.h"

namespace {

const wchar_t kCommentOpen[] = L"<!--";
const wchar_t kCommentClose[] = L"-->";
const size_t kCommentOpenLength = 4;
const size_t kCommentCloseLength = 3;

bool EndsWithCommentOpen(const std::wstring& s) {
  return s.size() >= kCommentOpenLength &&
         s.compare(s.size() - kCommentOpenLength, kCommentOpenLength, kCommentOpen) == 0;
}

void Trim(std::wstring& s) {
  TrimLeft(s);
  TrimRight(s);
}

// Splits the content of a tag at its first blank into the name and the rest,
// which is trimmed.
void SplitTagContent(const std::wstring& strContent, std::wstring& strName,
                     std::wstring& strAttributes) {
  const size_t nBlank = strContent.find(L' ');
  if (nBlank == std::wstring::npos) {
    strName = strContent;
    return;
  }
  strName.assign(strContent, 0, nBlank);
  strAttributes.assign(strContent, nBlank + 1, std::wstring::npos);
  Trim(strAttributes);
}

}  // namespace

CKxXMLParser::CKxXMLParser() : m_pCurrent(nullptr) {}

CKxXMLParser::~CKxXMLParser() {}

// ---------------------------------------------------------------------------
// Entry points
// ---------------------------------------------------------------------------

int CKxXMLParser::ParseFile(const wchar_t* pszPath) {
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
  return Parse(std::move(strText));
}

int CKxXMLParser::ParseString(const wchar_t* pszText) {
  std::wstring strText;
  try {
    if (pszText != nullptr) strText = pszText;
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
  return Parse(std::move(strText));
}

int CKxXMLParser::Parse(std::wstring&& strText) {
  try {
    Reset();
    m_strSource = std::move(strText);
    ReplaceCharWithSpace(m_strSource, L'\n');
    ReplaceCharWithSpace(m_strSource, L'\r');
    ReplaceCharWithSpace(m_strSource, L'\t');
    if (!StripComments()) return 0;
    Scan();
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
// kept can begin a new "<!--" together with what follows the "-->".
int CKxXMLParser::StripComments() {
  const std::wstring& in = m_strSource;
  if (in.empty()) return 1;
  size_t nFirst = in.find(kCommentOpen);
  if (nFirst == std::wstring::npos) return 1;

  std::wstring out;
  out.reserve(in.size());
  out.assign(in, 0, nFirst);
  size_t i = nFirst;
  for (;;) {
    // Find the next comment start: first one that ends within the next
    // three characters (it may begin in the kept text), else the next one
    // wholly in the rest of the input.
    const size_t nResume = i;
    bool bFound = false;
    for (int k = 0; k < 3 && i < in.size() && !bFound; ++k) {
      out.push_back(in[i++]);
      bFound = in[i - 1] == L'-' && EndsWithCommentOpen(out);
    }
    if (!bFound) {
      const size_t nOpen = in.find(kCommentOpen, nResume);
      if (nOpen == std::wstring::npos) {
        out.append(in, i, std::wstring::npos);
        m_strSource.swap(out);
        return 1;
      }
      out.append(in, i, nOpen + kCommentOpenLength - i);
      i = nOpen + kCommentOpenLength;
    }

    // out ends with "<!--" and in[i..] is the text behind it.
    const size_t nClose = in.find(kCommentClose, i);
    const std::wstring_view body = std::wstring_view(in).substr(
        i,
        nClose == std::wstring::npos ? std::wstring_view::npos : nClose + kCommentCloseLength - i);
    if (nClose == std::wstring::npos || body.find(kCommentOpen) != std::wstring_view::npos) {
      out.append(in, i, std::wstring::npos);
      m_strSource.swap(out);
      return 0;
    }
    out.resize(out.size() - kCommentOpenLength);
    i = nClose + kCommentCloseLength;
  }
}

// ---------------------------------------------------------------------------
// Tags
// ---------------------------------------------------------------------------

void CKxXMLParser::Scan() {
  std::wstring strTag;
  std::wstring strRun;
  std::wstring strContent;
  bool bInTag = false;
  const wchar_t* pch = m_strSource.data();
  const wchar_t* const pEnd = pch + m_strSource.size();
  while (pch < pEnd) {
    // A plain loop: find_first_of calls the run-time's wmemchr per character.
    const wchar_t* pMark = pch;
    while (pMark < pEnd && *pMark != L'<' && *pMark != L'>') ++pMark;
    (bInTag ? strTag : strRun).append(pch, pMark);
    if (pMark == pEnd) break;
    pch = pMark + 1;

    if (*pMark == L'<') {
      strTag.push_back(L'<');
      Trim(strRun);
      m_pCurrent->m_strText.swap(strRun);
      strRun.clear();
      bInTag = true;
    } else {
      strTag.push_back(L'>');
      ReadTag(strTag, strContent);
      strTag.clear();
      bInTag = false;
    }
  }
  // What is left in the run and the tag buffer belongs to no element.
}

void CKxXMLParser::ReadTag(const std::wstring& strTag, std::wstring& strContent) {
  enum { kStart, kEnd, kEmpty } kind = kStart;
  strContent.clear();
  for (size_t k = 0; k < strTag.size(); ++k) {
    const wchar_t t = strTag[k];
    const wchar_t p = k > 0 ? strTag[k - 1] : L'\0';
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

  if (kind != kEnd) {
    if (m_root.m_strName.empty()) {
      Trim(strContent);
      SplitTagContent(strContent, m_root.m_strName, m_root.m_strAttributes);
    } else {
      AddElement(strContent);
    }
  }
  if (kind != kStart && m_pCurrent->m_pParent != nullptr) m_pCurrent = m_pCurrent->m_pParent;
}

void CKxXMLParser::AddElement(const std::wstring& strContent) {
  std::unique_ptr<CKxXMLElm> pElm(new CKxXMLElm);
  pElm->m_pParent = m_pCurrent;
  SplitTagContent(strContent, pElm->m_strName, pElm->m_strAttributes);
  m_pCurrent->m_children.AddTail(pElm.get());
  m_pCurrent = pElm.release();
}
