#pragma once
// Whether this process is subject to file virtualisation, and the mapping of
// a path below Program Files, ProgramData or the Windows folder to its copy
// in the user's VirtualStore.

#include <windows.h>

#include "CString.h"

class CKxFilePathChecker {
 public:
  // Reads the elevation of the process token and of its linked token.
  CKxFilePathChecker();
  virtual ~CKxFilePathChecker() {}

  // Rewrites strPath to the expanded VirtualStore copy when it lies below
  // one of the protected folders (an exact, case-sensitive prefix test) and
  // the token is one that Windows virtualises. FALSE leaves strPath as it
  // was, also when the expanded copy would not fit in MAX_PATH characters.
  BOOL ToVirtualStorePath(CString& strPath);

  enum {
    kElevationKnown = 0x1,  // the TokenElevation query succeeded
    kElevated = 0x2,        // the process token is elevated
    kLinkedElevated = 0x4,  // the linked token is elevated
  };

 protected:
  // A checker with the given token bits instead of the process token's.
  explicit CKxFilePathChecker(int nTokenFlags) : m_nTokenFlags(nTokenFlags) {}

  int m_nTokenFlags;
};
