#pragma once
// The product's per-user folders and files, as the utility finds them for the
// current user (the file work to lay them out is TempFolder.h's).

#include <string>

#include "TempFolder.h"

namespace kxtest {

// The roaming application-data folder of the current user, without a final backslash.
std::wstring AppDataFolder();
// <AppData>\Ostrel Technology: the maker's folder, parent of the data folder.
std::wstring MakerFolder();
// <AppData>\Ostrel Products: the maker's older folder.
std::wstring OlderMakerFolder();
// <AppData>\Ostrel Technology\KARVEX: the data folder and configuration folder.
std::wstring DataFolder();

// A configuration file as the product writes it, whose Common/SaveEachVigil
// holds the value.
std::string ConfigText(const std::string& saveEachVigil);

bool PathExists(const std::wstring& path);

}  // namespace kxtest
