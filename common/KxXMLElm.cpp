#include "KxXMLElm.h"

#include "KxBlockPool.h"

void* CKxXMLElm::operator new(size_t nSize) {
  return CKxBlockPool::AllocateObject<sizeof(CKxXMLElm)>(nSize);
}

void CKxXMLElm::operator delete(void* p, size_t nSize) {
  CKxBlockPool::FreeObject<sizeof(CKxXMLElm)>(p, nSize);
}

CKxXMLElm::CKxXMLElm() : m_pChildCursor(nullptr), m_pParent(nullptr) {}

CKxXMLElm::~CKxXMLElm() { FreeChildren(); }

CKxXMLElm* CKxXMLElm::GetFirstChild() {
  m_pChildCursor = m_children.GetFirstNode();
  return m_pChildCursor->pData;
}

CKxXMLElm* CKxXMLElm::GetNextChild() {
  if (m_pChildCursor == nullptr) return nullptr;
  // The anchor holds no element; a walk that reached it stays there.
  if (m_pChildCursor->pData != nullptr) m_pChildCursor = m_pChildCursor->pNext;
  return m_pChildCursor->pData;
}

void CKxXMLElm::FreeChildren() {
  // Post-order walk that always goes down through the first child and erases
  // leaves only, so no element destructor ever has children left to free.
  // The way back up is kept in m_pParent, written on the way down, which
  // costs no memory and does not depend on how the tree was built.
  CKxXMLElm* pElm = this;
  for (;;) {
    ChildList::Node* pFirst = pElm->m_children.GetFirstNode();
    CKxXMLElm* pChild = pFirst->pData;
    if (pChild != nullptr) {
      if (pChild->m_children.GetFirstNode()->pData != nullptr) {
        pChild->m_pParent = pElm;
        pElm = pChild;
      } else {
        pElm->m_children.Erase(pFirst);
      }
      continue;
    }
    pElm->m_pChildCursor = nullptr;
    if (pElm == this) break;
    // pElm is now a leaf and still the first child of its parent.
    CKxXMLElm* pParent = pElm->m_pParent;
    pParent->m_children.Erase(pParent->m_children.GetFirstNode());
    pElm = pParent;
  }
}
