#include "KxXML.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <ios>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "KxFile.h"
#include "KxStringUtil.h"
#include "KxXMLParser.h"

namespace {

const wchar_t kLineFeed[] = L"\n";

// Measures, then formats into a string of exactly that length; empty when
// either step fails. The values are the raw printf arguments.
template <class... Args>
std::wstring FormatText(const wchar_t* pszFormat, Args... args) {
  std::wstring strText;
  if (pszFormat == nullptr) return strText;
  const int nLength = FormatLength(pszFormat, args...);
  if (nLength <= 0) return strText;
  strText.resize(static_cast<size_t>(nLength));
  if (FormatString(&strText[0], strText.size() + 1, pszFormat, args...) <= 0) strText.clear();
  return strText;
}

wchar_t FoldAscii(wchar_t ch) { return (ch >= L'A' && ch <= L'Z') ? ch + (L'a' - L'A') : ch; }

// A set of views into names that the document owns (the records never
// move), equal under the folding of FindSection: it stands for FindSection
// and FindItem on the lists that Load builds, without a scan of the list per
// new entry. Open addressing with linear probing; Clear costs nothing
// whatever the table has grown to, since a slot holds a name only while its
// generation is the set's, so one big section does not make every later one
// pay for its table.
class FoldedNameSet {
 public:
  static size_t Hash(std::wstring_view s) {
    size_t nHash = 14695981039346656037ull;
    for (wchar_t ch : s) nHash = (nHash ^ static_cast<size_t>(FoldAscii(ch))) * 1099511628211ull;
    return nHash;
  }

  bool Contains(std::wstring_view s, size_t nHash) const {
    if (m_slots.empty()) return false;
    for (size_t i = nHash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
      const Slot& slot = m_slots[i];
      if (slot.nGeneration != m_nGeneration) return false;
      if (slot.nHash == nHash && EqualFolded(slot.name, s)) return true;
    }
  }

  // s must not be in the set yet.
  void Insert(std::wstring_view s, size_t nHash) {
    if (2 * (m_nCount + 1) > m_slots.size()) Grow();
    Place(Slot{s, nHash, m_nGeneration});
    ++m_nCount;
  }

  void Clear() {
    ++m_nGeneration;
    m_nCount = 0;
  }

 private:
  struct Slot {
    std::wstring_view name;
    size_t nHash;
    size_t nGeneration;  // the slot is empty unless this is m_nGeneration
  };

  static bool EqualFolded(std::wstring_view s1, std::wstring_view s2) {
    if (s1.size() != s2.size()) return false;
    for (size_t i = 0; i < s1.size(); ++i)
      if (FoldAscii(s1[i]) != FoldAscii(s2[i])) return false;
    return true;
  }

  void Place(const Slot& slot) {
    size_t i = slot.nHash & (m_slots.size() - 1);
    while (m_slots[i].nGeneration == m_nGeneration) i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = slot;
  }

  void Grow() {
    std::vector<Slot> old(std::max<size_t>(16, 2 * m_slots.size()), Slot{{}, 0, 0});
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.nGeneration == m_nGeneration) Place(slot);
  }

  std::vector<Slot> m_slots;  // a power of two in size, at most half full
  size_t m_nCount = 0;
  size_t m_nGeneration = 1;
};

// Equal up to and including the terminator, A-Z folded on both sides.
bool EqualsFolded(const wchar_t* psz1, const wchar_t* psz2) {
  for (;; ++psz1, ++psz2) {
    if (FoldAscii(*psz1) != FoldAscii(*psz2)) return false;
    if (*psz1 == L'\0') return true;
  }
}

}  // namespace

std::wstring FormatToString(const wchar_t* pszFormat, const std::wstring& str1,
                            const std::wstring& str2) {
  return FormatText(pszFormat, str1.c_str(), str2.c_str());
}

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

CKxXMLSection::~CKxXMLSection() {
  for (ItemList::Node* pNode = m_items.GetFirstNode(); pNode->pData != nullptr;)
    pNode = m_items.Erase(pNode);
}

// ---------------------------------------------------------------------------
// Document
// ---------------------------------------------------------------------------

CKxXML::CKxXML(const wchar_t* pszRootName)
    : m_bDupSection(FALSE),
      m_strRootName(pszRootName != nullptr ? pszRootName : L""),
      m_bLoaded(FALSE),
      m_bDirty(FALSE) {}

CKxXML::~CKxXML() {
  if (m_bDirty) Save(m_strPath.c_str());
  m_bLoaded = FALSE;
  Clear();
}

void CKxXML::Clear() {
  for (SectionNode* pNode = m_sections.GetFirstNode(); pNode->pData != nullptr;)
    pNode = m_sections.Erase(pNode);
}

int CKxXML::Load(const wchar_t* pszPath) {
  m_strPath = pszPath != nullptr ? pszPath : L"";
  Clear();
  m_bDupSection = FALSE;

  int nResult = 0;
  if (pszPath != nullptr) {
    try {
      CKxXMLParser parser;
      if (parser.ParseFile(pszPath) != 0) {
        m_bLoaded = TRUE;
        if (parser.m_root.m_strName == m_strRootName) {
          ReadSections(parser.m_root);
          nResult = m_bDupSection ? 0 : 1;
        }
      }
    } catch (const std::bad_alloc&) {
      // Out of memory on a huge file: report it as a file not taken over.
      Clear();
      nResult = 0;
    }
  }
  m_bDirty = FALSE;
  return nResult;
}

// Takes over the sections and items below the root. The sets of ASCII-folded
// names stand for FindSection and FindItem on the lists being built: they
// give the same answers without a scan of the list per new entry.
void CKxXML::ReadSections(CKxXMLElm& root) {
  FoldedNameSet sectionNames;
  FoldedNameSet keys;
  for (CKxXMLElm* pElm = root.GetFirstChild(); pElm != nullptr; pElm = root.GetNextChild()) {
    if (!pElm->m_strText.empty() || pElm->m_strName.empty()) continue;
    const size_t nSectionHash = FoldedNameSet::Hash(pElm->m_strName);
    if (sectionNames.Contains(pElm->m_strName, nSectionHash)) {
      m_bDupSection = TRUE;
      break;
    }

    CKxXMLSection* pSection = nullptr;
    keys.Clear();
    for (CKxXMLElm* pItemElm = pElm->GetFirstChild(); pItemElm != nullptr;
         pItemElm = pElm->GetNextChild()) {
      const std::wstring& strKey = pItemElm->m_strName;
      if (strKey.empty() || pItemElm->m_strText.empty()) continue;
      // The tree is freed right after this, so its strings are moved rather
      // than copied.
      if (pSection == nullptr) {
        std::unique_ptr<CKxXMLSection> pNew(new CKxXMLSection);
        pNew->m_strName = std::move(pElm->m_strName);
        m_sections.AddTail(pNew.get());
        pSection = pNew.release();
        sectionNames.Insert(pSection->m_strName, nSectionHash);
      }
      const size_t nKeyHash = FoldedNameSet::Hash(strKey);
      if (keys.Contains(strKey, nKeyHash)) continue;
      std::unique_ptr<CKxXMLItem> pItem(new CKxXMLItem);
      pItem->m_strKey = std::move(pItemElm->m_strName);
      if (pItemElm->m_strText.find(L'&') == std::wstring::npos)
        pItem->m_strValue = std::move(pItemElm->m_strText);
      else
        pItem->m_strValue = Unescape(pItemElm->m_strText.c_str());
      pSection->m_items.AddTail(pItem.get());
      keys.Insert(pItem.release()->m_strKey, nKeyHash);
    }
  }
}

void CKxXML::Save(const wchar_t* pszPath) {
  if (pszPath == nullptr || *pszPath == L'\0') return;
  CKxFile file;
  try {
    if (!file.Open(pszPath, std::ios_base::out | std::ios_base::trunc)) return;
    WriteLines(file);
  } catch (const std::bad_alloc&) {
    // Out of memory part-way: the text written so far must not take the
    // target's place, as Close (and the file's destructor) would put it.
    // The document stays dirty, as when the file does not open.
    file.Discard();
    return;
  }
  file.Close();
  m_bDirty = FALSE;
}

void CKxXML::WriteLines(CKxFile& file) const {
  const std::wstring strLineFeed(kLineFeed);
  file.WriteString(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  file.WriteString(FormatToString(L"<%s>%s", m_strRootName, strLineFeed).c_str());
  for (SectionNode* pNode = m_sections.GetFirstNode(); pNode->pData != nullptr;
       pNode = pNode->pNext) {
    const CKxXMLSection& section = *pNode->pData;
    bool bOpened = false;
    for (ItemNode* pItemNode = section.m_items.GetFirstNode(); pItemNode->pData != nullptr;
         pItemNode = pItemNode->pNext) {
      const CKxXMLItem& item = *pItemNode->pData;
      if (item.m_strKey.empty() || item.m_strValue.empty()) continue;
      if (!bOpened) {
        file.WriteString(FormatToString(L"  <%s>%s", section.m_strName, strLineFeed).c_str());
        bOpened = true;
      }
      const std::wstring strValue = Escape(item.m_strValue.c_str());
      file.WriteString(FormatText(L"    <%s>%s</%s>%s", item.m_strKey.c_str(), strValue.c_str(),
                                  item.m_strKey.c_str(), kLineFeed)
                           .c_str());
    }
    if (bOpened)
      file.WriteString(FormatToString(L"  </%s>%s", section.m_strName, strLineFeed).c_str());
  }
  file.WriteString(FormatToString(L"</%s>%s", m_strRootName, strLineFeed).c_str());
}

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

CKxXML::SectionNode* CKxXML::FindSection(const wchar_t* pszName) const {
  if (pszName == nullptr || *pszName == L'\0') return nullptr;
  for (SectionNode* pNode = m_sections.GetFirstNode(); pNode->pData != nullptr;
       pNode = pNode->pNext) {
    if (EqualsFolded(pNode->pData->m_strName.c_str(), pszName)) return pNode;
  }
  return nullptr;
}

CKxXML::ItemNode* CKxXML::FindItem(const SectionNode* pSection, const wchar_t* pszKey) const {
  if (pSection == nullptr || pSection->pData == nullptr) return nullptr;
  if (pszKey == nullptr || *pszKey == L'\0') return nullptr;
  const CKxXMLSection::ItemList& items = pSection->pData->m_items;
  for (ItemNode* pNode = items.GetFirstNode(); pNode->pData != nullptr; pNode = pNode->pNext) {
    if (EqualsFolded(pNode->pData->m_strKey.c_str(), pszKey)) return pNode;
  }
  return nullptr;
}

int CKxXML::GetSaveEachVigil() const {
  std::wstring strValue = FormatText(L"%ld", 1L);
  if (m_bLoaded) {
    const ItemNode* pItem = FindItem(FindSection(L"Common"), L"SaveEachVigil");
    if (pItem != nullptr) strValue = pItem->pData->m_strValue;
  }
  if (strValue.empty()) return 1;
  return _wtoi(strValue.c_str());
}

// ---------------------------------------------------------------------------
// Entities
// ---------------------------------------------------------------------------

namespace {

struct Entity {
  wchar_t ch;
  const wchar_t* pszEntity;
  size_t nLength;
};

// Escape and Unescape are specified as five ReplaceAll passes in turn. One
// left-to-right pass gives the same text in linear time: an entity runs from
// an ampersand to the next semicolon with neither inside, so no two
// occurrences overlap, and no pass puts in a character that a later pass
// looks for (Escape's ampersand goes first; Unescape's goes last, and its
// search resumes behind it). Each pass thus replaces exactly the occurrences
// in the original text.
const Entity kEntities[] = {
    {L'&', L"&amp;", 5}, {L'\'', L"&apos;", 6}, {L'"', L"&quot;", 6},
    {L'>', L"&gt;", 4},  {L'<', L"&lt;", 4},
};

const Entity* EntityOf(wchar_t ch) {
  for (const Entity& e : kEntities)
    if (e.ch == ch) return &e;
  return nullptr;
}

// The entity that begins at psz, or null.
const Entity* EntityAt(const wchar_t* psz) {
  for (const Entity& e : kEntities)
    if (wcsncmp(psz, e.pszEntity, e.nLength) == 0) return &e;
  return nullptr;
}

}  // namespace

std::wstring CKxXML::Escape(const wchar_t* pszText) {
  std::wstring strText;
  if (pszText == nullptr) return strText;
  size_t nLength = 0;
  for (const wchar_t* p = pszText; *p != L'\0'; ++p) {
    const Entity* pEntity = EntityOf(*p);
    nLength += pEntity != nullptr ? pEntity->nLength : 1;
  }
  strText.reserve(nLength);
  for (const wchar_t* p = pszText; *p != L'\0'; ++p) {
    if (const Entity* pEntity = EntityOf(*p))
      strText.append(pEntity->pszEntity, pEntity->nLength);
    else
      strText.push_back(*p);
  }
  return strText;
}

std::wstring CKxXML::Unescape(const wchar_t* pszText) {
  std::wstring strText;
  if (pszText == nullptr) return strText;
  // The result is never longer than the text.
  strText.reserve(wcslen(pszText));
  for (const wchar_t* p = pszText;;) {
    const wchar_t* pAmp = wcschr(p, L'&');
    if (pAmp == nullptr) return strText.append(p);
    strText.append(p, pAmp);
    const Entity* pEntity = EntityAt(pAmp);
    strText.push_back(pEntity != nullptr ? pEntity->ch : L'&');
    p = pAmp + (pEntity != nullptr ? pEntity->nLength : 1);
  }
}
