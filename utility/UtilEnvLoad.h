#pragma once
// CUtilEnvLoad: the part of the product environment that lives in the
// product's configuration file. When the current file kxcore2026.xml is
// missing from the configuration folder it copies the newest older one in
// its place, then it loads the file and tells whether the per-edition data
// sub-folder is used (the item SaveEachVigil of the section "Common").
//
// Older files, newest first: kxcore2022.xml down to kxcore2011.xml in the
// configuration folder, then kxcore15.xml in the same folder with every
// "Ostrel Technology" read as "Ostrel Products" (the maker's earlier name).
// The years 2023 to 2025 never had a file of their own.

#include "Afx.h"

// The bit of Load's flag word that says the edition sub-folder is used.
const int KXENV_EDITION_SUBFOLDER = 0x2;

class CUtilEnvLoad {
 public:
  // Names the current file in theApp.m_szConfigFolder, which must already
  // hold the configuration folder, ending in a backslash.
  CUtilEnvLoad();
  virtual ~CUtilEnvLoad();

  CUtilEnvLoad(const CUtilEnvLoad&) = delete;
  CUtilEnvLoad& operator=(const CUtilEnvLoad&) = delete;

  // Migrates, then reads the current file. Only ORs bits into *pFlags: the
  // edition sub-folder bit when SaveEachVigil is 1 or absent, and also when
  // the file is rejected. TRUE unless the document's reader rejected the
  // file; a missing or empty file loads as an empty document.
  BOOL Load(int* pFlags);

  // Copies the newest older file found to the current name when the current
  // one is missing, never over a file of that name. The first candidate
  // found ends the search, whether its copy works or not (a folder of that
  // name counts and cannot be copied).
  void MigrateConfig();

  // An entry of exactly that name exists, a folder included.
  static BOOL FileExists(LPCWSTR pszPath);

  // The major version the search for older files starts below.
  int m_nVersion;
  // The current configuration file.
  CString m_strConfigPath;
};
