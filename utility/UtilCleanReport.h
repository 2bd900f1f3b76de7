#pragma once
// CUtilCleanReport: what a click on a clean button could not delete. Each
// item that is still there afterwards is named with the reason, in the words
// of the layer's file errors ("Access to ... was denied."); what was not
// there to delete is no failure and is never added.

#include "Afx.h"

class CUtilCleanReport {
 public:
  // strItem is still there because of the Win32 error lError.
  void AddKept(const CString& strItem, LONG lError);
  BOOL IsEmpty() const { return m_strText.IsEmpty(); }
  // One line for each item, in the order they were added.
  const CString& GetText() const { return m_strText; }

 private:
  CString m_strText;
};
