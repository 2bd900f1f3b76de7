#pragma once
// The product's per-user folders and files, as the utility finds them for the
// current user, and the small file work that the tests need to lay them out.

#include <string>

namespace kxe2e {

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

// Writes the bytes to the file, making missing parent folders first.
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string ReadBytes(const std::wstring& path);
bool PathExists(const std::wstring& path);
bool MakeFolders(const std::wstring& path);

}  // namespace kxe2e
