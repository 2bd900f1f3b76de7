#include "KxXML.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <ios>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "KxBlockPool.h"
#include "KxFile.h"
#include "KxStringUtil.h"
#include "KxXMLElm.h"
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
// new entry. The names stand in a list in the order they came; an open
// table with linear probing holds, per name, its hash and its place in the
// list in eight bytes, so that even the table of a big section stays small
// for the cache. Clear empties only the slots of the names it holds, so that
// one big section does not make every later one pay for its table.
class FoldedNameSet {
 public:
  // FNV-1a of the folded name, its bits then mixed: names that differ in
  // their last characters, such as K1, K2 and K3, give FNV values in a
  // regular lattice, whose low bits, which choose the slot, would fill long
  // runs of neighbouring slots.
  static uint32_t Hash(std::wstring_view s) {
    uint64_t nHash = 14695981039346656037ull;
    for (wchar_t ch : s) nHash = (nHash ^ static_cast<uint64_t>(FoldAscii(ch))) * 1099511628211ull;
    nHash ^= nHash >> 29;
    nHash *= 0xd6e8feb86659fd93ull;
    return static_cast<uint32_t>(nHash >> 32);
  }

  bool Contains(std::wstring_view s, uint32_t nHash) const {
    if (m_table.empty()) return false;
    for (size_t i = nHash & Mask();; i = (i + 1) & Mask()) {
      const uint64_t nSlot = m_table[i];
      if (nSlot == 0) return false;
      if (static_cast<uint32_t>(nSlot >> 32) == nHash &&
          EqualFolded(m_names[static_cast<uint32_t>(nSlot) - 1].name, s))
        return true;
    }
  }

  // s must not be in the set yet.
  void Insert(std::wstring_view s, uint32_t nHash) {
    m_names.push_back(Name{s, nHash, 0});
    if (2 * m_names.size() > m_table.size())
      Grow();
    else
      Place(m_names.size() - 1);
  }

  void Clear() {
    for (const Name& name : m_names) m_table[name.nSlot] = 0;
    m_names.clear();
  }

 private:
  struct Name {
    std::wstring_view name;
    uint32_t nHash;
    uint32_t nSlot;  // where the table holds it
  };

  static bool EqualFolded(std::wstring_view s1, std::wstring_view s2) {
    if (s1.size() != s2.size()) return false;
    for (size_t i = 0; i < s1.size(); ++i)
      if (FoldAscii(s1[i]) != FoldAscii(s2[i])) return false;
    return true;
  }

  size_t Mask() const { return m_table.size() - 1; }

  // A slot: the hash in the high half, the place in the list plus one in the
  // low half; 0 is empty.
  void Place(size_t nPlace) {
    Name& name = m_names[nPlace];
    size_t i = name.nHash & Mask();
    while (m_table[i] != 0) i = (i + 1) & Mask();
    m_table[i] = (static_cast<uint64_t>(name.nHash) << 32) | (nPlace + 1);
    name.nSlot = static_cast<uint32_t>(i);
  }

  void Grow() {
    m_table.assign(std::max<size_t>(16, 2 * m_table.size()), 0);
    for (size_t nPlace = 0; nPlace < m_names.size(); ++nPlace) Place(nPlace);
  }

  std::vector<Name> m_names;
  std::vector<uint64_t> m_table;  // a power of two in size, at most half full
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

// An element's block is large enough for either record.
static_assert(sizeof(CKxXMLItem) <= sizeof(CKxXMLElm) && sizeof(CKxXMLSection) <= sizeof(CKxXMLElm),
              "records fit the elements' blocks");

void* CKxXMLItem::operator new(size_t nSize) {
  return CKxBlockPool::AllocateObject<sizeof(CKxXMLElm)>(nSize);
}

void CKxXMLItem::operator delete(void* p, size_t nSize) {
  CKxBlockPool::FreeObject<sizeof(CKxXMLElm)>(p, nSize);
}

void* CKxXMLSection::operator new(size_t nSize) {
  return CKxBlockPool::AllocateObject<sizeof(CKxXMLElm)>(nSize);
}

void CKxXMLSection::operator delete(void* p, size_t nSize) {
  CKxBlockPool::FreeObject<sizeof(CKxXMLElm)>(p, nSize);
}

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

// What the reading of sections keeps from one call to the next in a Load.
// The sets of ASCII-folded names stand for FindSection and FindItem on the
// lists being built: they give the same answers without a scan of the list
// per new entry.
struct CKxXML::SectionReader {
  explicit SectionReader(CKxXML& doc) : doc(doc), bStopped(false) {}
  CKxXML& doc;
  FoldedNameSet sectionNames;
  FoldedNameSet keys;
  bool bStopped;  // a section name repeated: nothing more is read
};

int CKxXML::Load(const wchar_t* pszPath) {
  m_strPath = pszPath != nullptr ? pszPath : L"";
  Clear();
  m_bDupSection = FALSE;

  int nResult = 0;
  if (pszPath != nullptr) {
    try {
      SectionReader reader(*this);
      CKxXMLParser parser;
      const CKxXMLParser::LeaveHook hook = {&CKxXML::ReadLeftSections, &reader};
      if (parser.ParseFile(pszPath, &hook) != 0) {
        m_bLoaded = TRUE;
        if (parser.m_root.m_strName == m_strRootName) {
          ReadSections(parser.m_root, reader);
          nResult = m_bDupSection ? 0 : 1;
        }
      } else {
        // The parse ran out of memory after some sections had been read.
        Clear();
        m_bDupSection = FALSE;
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

void CKxXML::ReadLeftSections(void* pReader, CKxXMLElm& root) {
  SectionReader& reader = *static_cast<SectionReader*>(pReader);
  // The root has its name before it has any child.
  if (root.m_strName == reader.doc.m_strRootName) reader.doc.ReadSections(root, reader);
}

// Takes over the sections and items below the root, in the order of
// GetFirstChild and GetNextChild. Each element is erased from the tree once
// it has been read, so that its blocks hold the records made after it. Its
// strings are moved rather than copied, as nothing reads the tree after this.
void CKxXML::ReadSections(CKxXMLElm& root, SectionReader& reader) {
  typedef CKxXMLElm::ChildList::Node ElmNode;
  if (reader.bStopped) return;
  FoldedNameSet& sectionNames = reader.sectionNames;
  FoldedNameSet& keys = reader.keys;
  for (ElmNode* pNode = root.m_children.GetFirstNode(); pNode->pData != nullptr;
       pNode = root.m_children.Erase(pNode)) {
    CKxXMLElm* pElm = pNode->pData;
    if (!pElm->m_strText.empty() || pElm->m_strName.empty()) continue;
    const uint32_t nSectionHash = FoldedNameSet::Hash(pElm->m_strName);
    if (sectionNames.Contains(pElm->m_strName, nSectionHash)) {
      m_bDupSection = TRUE;
      reader.bStopped = true;
      break;
    }

    CKxXMLSection* pSection = nullptr;
    keys.Clear();
    for (ElmNode* pItemNode = pElm->m_children.GetFirstNode(); pItemNode->pData != nullptr;
         pItemNode = pElm->m_children.Erase(pItemNode)) {
      CKxXMLElm* pItemElm = pItemNode->pData;
      const std::wstring& strKey = pItemElm->m_strName;
      if (strKey.empty() || pItemElm->m_strText.empty()) continue;
      if (pSection == nullptr) {
        std::unique_ptr<CKxXMLSection> pNew(new CKxXMLSection);
        pNew->m_strName = std::move(pElm->m_strName);
        m_sections.AddTail(pNew.get());
        pSection = pNew.release();
        sectionNames.Insert(pSection->m_strName, nSectionHash);
      }
      const uint32_t nKeyHash = FoldedNameSet::Hash(strKey);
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

// Escape and Unescape are defined as five ReplaceAll passes in turn. One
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
