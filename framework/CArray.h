#pragma once
// CArray<TYPE, ARG_TYPE> and CStringArray: growable arrays over std::vector.
// Indexes run from 0 to GetSize() - 1; GetAt and operator[] expect one in
// range, as the platform's do.

#include <windows.h>

#include <vector>

#include "CString.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  bool IsEmpty() const { return m_items.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // Index of the new element.
  INT_PTR Add(ARG_TYPE newElement) {
    m_items.push_back(newElement);
    return GetSize() - 1;
  }
  void RemoveAll() { m_items.clear(); }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
  }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_items[Index(nIndex)] = newElement; }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_items[Index(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_items[Index(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

  const TYPE* GetData() const { return m_items.data(); }
  TYPE* GetData() { return m_items.data(); }

 private:
  static size_t Index(INT_PTR nIndex) { return static_cast<size_t>(nIndex); }
  std::vector<TYPE> m_items;
};

// Add takes a CString or, through CString's constructor, a wide C string.
class CStringArray : public CArray<CString, const CString&> {};
