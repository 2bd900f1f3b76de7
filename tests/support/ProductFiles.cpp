/*
 * Builds the per-user paths by joining fixed names onto the roaming application-data folder, words
 * a minimal configuration file and checks whether a path exists. The folder is asked of the shell
 * again on every call, nothing is cached, and no folder is created here.
 */
#include "ProductFiles.h"

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace kxtest {

std::wstring AppDataFolder() {
  wchar_t folder[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
    return std::wstring();
  return folder;
}

std::wstring MakerFolder() { return AppDataFolder() + L"\\Ostrel Technology"; }

std::wstring OlderMakerFolder() { return AppDataFolder() + L"\\Ostrel Products"; }

std::wstring DataFolder() { return MakerFolder() + L"\\KARVEX"; }

std::string ConfigText(const std::string& saveEachVigil) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<config>\r\n"
         "  <Common>\r\n"
         "    <SaveEachVigil>" +
         saveEachVigil +
         "</SaveEachVigil>\r\n"
         "  </Common>\r\n"
         "</config>\r\n";
}

bool PathExists(const std::wstring& path) {
  // With an error code passed in, a failed query gives false instead of throwing.
  std::error_code ec;
  return fs::exists(path, ec);
}

}  // namespace kxtest
