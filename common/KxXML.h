#pragma once
// The two-level XML configuration document: a fixed root element holding
// named sections, each holding key/value items, all in file order. Sections
// and keys are looked up ignoring ASCII case. Load keeps what fits this model;
// Save writes it back in one fixed, indented layout as UTF-8 with CR LF.

#include <windows.h>

#include <cstddef>
#include <string>

#include "KxSharedList.h"

class CKxFile;
class CKxXMLElm;

// The records are blocks of the pool that the parser's elements come from,
// so that Load puts them in the blocks that the tree it reads gives back.
struct CKxXMLItem {
  static void* operator new(size_t nSize);
  static void operator delete(void* p, size_t nSize);

  std::wstring m_strKey;
  std::wstring m_strValue;
};

struct CKxXMLSection {
  typedef CKxSharedList<CKxXMLItem> ItemList;

  CKxXMLSection() {}
  // Frees the items that are left.
  ~CKxXMLSection();

  CKxXMLSection(const CKxXMLSection&) = delete;
  CKxXMLSection& operator=(const CKxXMLSection&) = delete;

  static void* operator new(size_t nSize);
  static void operator delete(void* p, size_t nSize);

  std::wstring m_strName;
  ItemList m_items;
};

class CKxXML {
 public:
  typedef CKxSharedList<CKxXMLSection> SectionList;
  typedef SectionList::Node SectionNode;
  typedef CKxXMLSection::ItemList::Node ItemNode;

  explicit CKxXML(const wchar_t* pszRootName);
  // Saves to the path of the last Load when the document is dirty.
  virtual ~CKxXML();

  CKxXML(const CKxXML&) = delete;
  CKxXML& operator=(const CKxXML&) = delete;

  // Replaces the contents by those of the file. 1 when the whole file was
  // taken over; 0 when it could not be parsed (IsLoaded unchanged), when its
  // root is not named as this document's (IsLoaded TRUE, no contents) or
  // when a section name repeats (IsLoaded TRUE, the sections before it).
  int Load(const wchar_t* pszPath);
  // Writes the document to pszPath; null or empty writes nothing. When the
  // file does not open, or memory runs out part-way, the document stays dirty
  // and the target keeps its content (CKxFile's safe save: only the whole
  // text takes its place).
  void Save(const wchar_t* pszPath);
  void Clear();
  BOOL IsLoaded() const { return m_bLoaded; }

  // The node holding the section or item whose name equals the argument with
  // A-Z folded to a-z; null when there is none, and for a null or empty name.
  SectionNode* FindSection(const wchar_t* pszName) const;
  ItemNode* FindItem(const SectionNode* pSection, const wchar_t* pszKey) const;

  // Common/SaveEachVigil read as _wtoi reads it; 1 when the document is not
  // loaded, the item is missing or its value is empty.
  int GetSaveEachVigil() const;

  // The five predefined entities, ampersand first; Unescape undoes Escape.
  static std::wstring Escape(const wchar_t* pszText);
  static std::wstring Unescape(const wchar_t* pszText);

 protected:
  BOOL m_bDupSection;
  std::wstring m_strRootName;
  BOOL m_bLoaded;
  BOOL m_bDirty;
  SectionList m_sections;
  std::wstring m_strPath;

 private:
  struct SectionReader;
  // Reads the children of the root that are still in the tree and erases
  // them; called as each child of the root is left during the parse, and for
  // what is left once it has ended.
  void ReadSections(CKxXMLElm& root, SectionReader& reader);
  static void ReadLeftSections(void* pReader, CKxXMLElm& root);
  // The lines of the file, in order, each through WriteString.
  void WriteLines(CKxFile& file) const;
};

// pszFormat formatted with the two strings ("%s" takes a wide string); empty
// for a null format and when formatting fails.
std::wstring FormatToString(const wchar_t* pszFormat, const std::wstring& str1,
                            const std::wstring& str2);
