#pragma once
// The major file version of the product's main program, from its version
// resource.

#include <windows.h>

// The high word of dwFileVersionMS in the root block of the version resource
// of the file at pszPath; 0 when the file, its version resource or the root
// block cannot be read.
int ReadCoreMajorVersion(LPCWSTR pszPath);
