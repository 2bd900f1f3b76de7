#pragma once
// A doubly linked ring of record pointers behind a small handle.
//
// The handle points to an anchor node, which closes the ring and holds no
// record, and to a count of the handles sharing the ring. Walk a list from
// GetFirstNode() while the node's pData is not null; that stops at the anchor.
// Erase deletes the record it unlinks; the destructor frees the nodes but
// leaves the records alone, so owners erase their nodes first.

#include <cstddef>
#include <cstdint>
#include <new>

#include "KxBlockPool.h"

template <class T>
class CKxSharedList {
 public:
  struct Node {
    T* pData = nullptr;  // null only in the anchor
    Node* pPrev = this;
    Node* pNext = this;

    // Each node is a block of this thread's pool for its size.
    static void* operator new(size_t) { return CKxBlockPool::ForSize<sizeof(Node)>().Allocate(); }
    static void operator delete(void* p) { CKxBlockPool::ForSize<sizeof(Node)>().Free(p); }
  };

  CKxSharedList() : m_pAnchor(new Node), m_pnRefCount(NewCount()) {}

  // Nothing shares a ring: a copy would leave two owners of the same nodes
  // and records.
  CKxSharedList(const CKxSharedList&) = delete;
  CKxSharedList& operator=(const CKxSharedList&) = delete;

  ~CKxSharedList() {
    if (--*m_pnRefCount > 0) return;
    Node* pNode = m_pAnchor->pNext;
    while (pNode != m_pAnchor) {
      Node* pNext = pNode->pNext;
      Unlink(pNode);
      delete pNode;
      pNode = pNext;
    }
    delete m_pAnchor;
    CountPool().Free(m_pnRefCount);
  }

  // Appends pData at the end. A null record is not stored: it would end
  // every walk at its node and hide the records behind it.
  void AddTail(T* pData) {
    if (pData == nullptr) return;
    Node* pLast = m_pAnchor->pPrev;
    Node* pNode = new Node;
    pNode->pData = pData;
    pNode->pPrev = pLast;
    pNode->pNext = pLast->pNext;
    pLast->pNext->pPrev = pNode;
    pLast->pNext = pNode;
  }

  // The first record node, or the anchor of an empty list.
  Node* GetFirstNode() const { return m_pAnchor->pNext; }

  // Deletes the node's record, unlinks the node and frees it; gives the node
  // that followed it. The anchor (the one node without a record) is never
  // erased: it is given back unchanged.
  Node* Erase(Node* pNode) {
    if (pNode == nullptr || pNode->pData == nullptr) return pNode;
    Node* pNext = pNode->pNext;
    delete pNode->pData;
    Unlink(pNode);
    delete pNode;
    return pNext;
  }

 private:
  static CKxBlockPool& CountPool() { return CKxBlockPool::ForSize<CKxBlockPool::kAlignment>(); }

  // The count, as a block of its own; the anchor is freed when it cannot be
  // had.
  int32_t* NewCount() {
    try {
      return new (CountPool().Allocate()) int32_t(1);
    } catch (...) {
      delete m_pAnchor;
      throw;
    }
  }

  static void Unlink(Node* pNode) {
    pNode->pNext->pPrev = pNode->pPrev;
    pNode->pPrev->pNext = pNode->pNext;
  }

  Node* m_pAnchor;
  int32_t* m_pnRefCount;
};
