#pragma once
// A one-pass reader of XML text into a tree of CKxXMLElm. It is not a
// conforming XML parser: it validates nothing, decodes no entities, keeps the
// attributes of a tag as one raw text and closes the current element at every
// end tag whatever its name. It reads back, in any layout of white space, the
// files that CKxXML writes.

#include <string>
#include <string_view>

#include "KxXMLElm.h"

class CKxXMLParser {
 public:
  CKxXMLParser();
  virtual ~CKxXMLParser();

  CKxXMLParser(const CKxXMLParser&) = delete;
  CKxXMLParser& operator=(const CKxXMLParser&) = delete;

  // Reads a UTF-8 file and parses its text. 1 for a file that is missing or
  // empty (the tree is left as it was), 0 for a non-empty file that gives no
  // text, and 0 with the empty root for one too large for memory, otherwise
  // the result of ParseString.
  int ParseFile(const wchar_t* pszPath);
  // Replaces the tree by that of pszText (null reads as empty). 0 only for a
  // comment that does not end or that holds another "<!--"; the tree is then
  // the empty root. Every other text gives 1.
  int ParseString(const wchar_t* pszText);
  // Removes every comment from m_strSource; 0 as ParseString.
  int StripComments();

  std::wstring m_strSource;
  CKxXMLElm m_root;
  CKxXMLElm* m_pCurrent;

 private:
  friend class CKxXML;

  // For CKxXML::Load, which reads each child of the root as soon as the
  // parse has left it (the child is then final, and the root's last child)
  // and may erase it, so that the tree is never whole in memory. pfnLeft
  // gets pContext and the root.
  struct LeaveHook {
    void (*pfnLeft)(void* pContext, CKxXMLElm& root);
    void* pContext;
  };

  int ParseFile(const wchar_t* pszPath, const LeaveHook* pHook);
  int Parse(std::wstring&& strText, const LeaveHook* pHook);
  int OutOfMemory();
  void Reset();
  void Scan(const LeaveHook* pHook);
  void ReadTag(std::wstring_view tag, bool bHoldsOpen, std::wstring& strContent,
               const LeaveHook* pHook);
  void AddElement(std::wstring_view content);
};
