#pragma once
// One element of a parsed XML tree: its name, the raw rest of its start tag,
// its trimmed text and its children, which it owns.

#include <cstddef>
#include <string>

#include "KxSharedList.h"

class CKxXMLParser;

class CKxXMLElm {
 public:
  typedef CKxSharedList<CKxXMLElm> ChildList;

  CKxXMLElm();
  virtual ~CKxXMLElm();

  // Elements are blocks of this thread's pool for their size.
  static void* operator new(size_t nSize);
  static void operator delete(void* p, size_t nSize);

  CKxXMLElm(const CKxXMLElm&) = delete;
  CKxXMLElm& operator=(const CKxXMLElm&) = delete;

  // Starts a walk over the children: the first child, or null.
  CKxXMLElm* GetFirstChild();
  // The child after the one the walk stands at; null at the end, and null
  // when no walk was started.
  CKxXMLElm* GetNextChild();

  std::wstring m_strName;
  std::wstring m_strAttributes;
  std::wstring m_strText;
  ChildList m_children;
  ChildList::Node* m_pChildCursor;
  CKxXMLElm* m_pParent;

 private:
  friend class CKxXMLParser;

  // Frees every descendant without one call level per nesting level, so
  // that however deep the tree is the stack stays flat.
  void FreeChildren();
};
