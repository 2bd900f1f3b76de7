// Times the start of the staged KxUtility.exe beside a bare dialog program of
// the same manifest (BareDialog.exe): from CreateProcess until the program's
// top-level dialog is visible, and the peak working set of the process by then.
// Each program is started as a fresh process several times in turn, and each
// keeps its best figures, so that a burst of load on the machine does not
// decide a ratio.
//
// The utility refuses to start while a kxcore.exe runs, so none may run. It
// is closed, like the bare dialog, by WM_CLOSE to its dialog; a program that
// does not end then is terminated, and nothing is left running.
//
//   StartupBench [runs]      starts of each program (default 10)

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "resource.h"

namespace {

const int kDefaultRuns = 10;
const double kMaxTimeRatio = 1.6;
const double kMaxMemoryRatio = 1.6;
const DWORD kShowTimeoutMs = 30000;
const DWORD kIdleTimeoutMs = 5000;
const DWORD kExitTimeoutMs = 10000;

struct Program {
  const char* pszName;
  std::wstring strExe;
  std::wstring strFolder;
  // A control that the dialog being waited for holds, so that a message box
  // of the program is not taken for it.
  int nControl;
};

struct Start {
  double dMs;
  double dPeakMB;
};

// Ends a process that still runs and closes its handle.
struct ProcessEnder {
  void operator()(void* hProcess) const {
    if (WaitForSingleObject(hProcess, 0) != WAIT_OBJECT_0) {
      TerminateProcess(hProcess, 1);
      WaitForSingleObject(hProcess, kExitTimeoutMs);
    }
    CloseHandle(hProcess);
  }
};
typedef std::unique_ptr<void, ProcessEnder> ProcessHandle;

std::wstring FolderOf(const std::wstring& strPath) {
  const size_t nSlash = strPath.find_last_of(L"\\/");
  return nSlash == std::wstring::npos ? std::wstring() : strPath.substr(0, nSlash);
}

std::wstring BaseName(const std::wstring& strPath) {
  const size_t nSlash = strPath.find_last_of(L"\\/");
  return nSlash == std::wstring::npos ? strPath : strPath.substr(nSlash + 1);
}

bool IsProcessRunning(const wchar_t* pszName) {
  std::vector<DWORD> ids(4096);
  DWORD nBytes = 0;
  if (!K32EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &nBytes))
    return false;
  ids.resize(nBytes / sizeof(DWORD));
  for (DWORD id : ids) {
    HANDLE hProcess = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!hProcess) continue;
    wchar_t szPath[MAX_PATH];
    DWORD nLength = MAX_PATH;
    const bool bMatch = QueryFullProcessImageNameW(hProcess, 0, szPath, &nLength) &&
                        _wcsicmp(BaseName(szPath).c_str(), pszName) == 0;
    CloseHandle(hProcess);
    if (bMatch) return true;
  }
  return false;
}

struct DialogSearch {
  DWORD dwProcessId;
  int nControl;
  HWND hFound;
};

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam) {
  DialogSearch& search = *reinterpret_cast<DialogSearch*>(lParam);
  DWORD dwProcessId = 0;
  GetWindowThreadProcessId(hWnd, &dwProcessId);
  if (dwProcessId != search.dwProcessId || !IsWindowVisible(hWnd)) return TRUE;
  wchar_t szClass[16];
  if (GetClassNameW(hWnd, szClass, 16) == 0 || wcscmp(szClass, L"#32770") != 0) return TRUE;
  if (!GetDlgItem(hWnd, search.nControl)) return TRUE;
  search.hFound = hWnd;
  return FALSE;
}

// The visible top-level dialog of the process that holds nControl, or null.
HWND ShownDialog(DWORD dwProcessId, int nControl) {
  DialogSearch search = {dwProcessId, nControl, nullptr};
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
  return search.hFound;
}

double MsBetween(LARGE_INTEGER start, LARGE_INTEGER end) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

// One fresh process of the program: started, timed until its dialog shows,
// its peak working set read once it waits for input, then closed.
bool StartOnce(const Program& program, Start& start, std::string& strError) {
  std::wstring strCommand = L"\"" + program.strExe + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  LARGE_INTEGER begin;
  QueryPerformanceCounter(&begin);
  if (!CreateProcessW(program.strExe.c_str(), &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr,
                      program.strFolder.c_str(), &si, &pi)) {
    strError = "cannot be started";
    return false;
  }
  CloseHandle(pi.hThread);
  ProcessHandle process(pi.hProcess);

  // Polled every millisecond: the wait on the process is the pause.
  HWND hDialog = nullptr;
  LARGE_INTEGER shown;
  for (;;) {
    hDialog = ShownDialog(pi.dwProcessId, program.nControl);
    QueryPerformanceCounter(&shown);
    if (hDialog) break;
    if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) {
      strError = "ended before its dialog showed";
      return false;
    }
    if (MsBetween(begin, shown) > kShowTimeoutMs) {
      strError = "showed no dialog in time";
      return false;
    }
  }
  start.dMs = MsBetween(begin, shown);

  // The peak so far, read while the process still exists.
  WaitForInputIdle(pi.hProcess, kIdleTimeoutMs);
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  if (!K32GetProcessMemoryInfo(pi.hProcess, &counters, sizeof(counters))) {
    strError = "gives no memory counters";
    return false;
  }
  start.dPeakMB = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);

  PostMessageW(hDialog, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, kExitTimeoutMs) != WAIT_OBJECT_0) {
    strError = "did not end when its dialog was closed";
    return false;
  }
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool Check(bool bPass, const char* pszWhat, double dValue, double dLimit) {
  printf("%s start-up: %s = %.2f (at most %.1f)\n", bPass ? "PASS" : "FAIL", pszWhat, dValue,
         dLimit);
  return bPass;
}

}  // namespace

int main(int argc, char** argv) {
  const int nRuns = argc > 1 ? std::max(1, atoi(argv[1])) : kDefaultRuns;

  // <build>\bench\StartupBench.exe: the stage is <build>\stage.
  wchar_t szExe[MAX_PATH];
  if (GetModuleFileNameW(nullptr, szExe, MAX_PATH) == 0) return 1;
  const std::wstring strBench = FolderOf(szExe);
  const std::wstring strStage = FolderOf(strBench) + L"\\stage";
  const Program programs[2] = {
      {"bare dialog", strBench + L"\\BareDialog.exe", strBench, IDOK},
      // The main dialog is the one with the tab control.
      {"KxUtility", strStage + L"\\KxUtility.exe", strStage, IDC_TAB},
  };

  if (IsProcessRunning(L"kxcore.exe")) {
    printf("FAIL start-up: a kxcore.exe is running, and the utility does not start beside it\n");
    return 1;
  }

  // One start of each first, not counted: it brings the files into the cache
  // and lets the utility make its data folder in this prefix.
  std::vector<double> ms[2], peakMB[2];
  for (int nRun = -1; nRun < nRuns; ++nRun) {
    for (int i = 0; i < 2; ++i) {
      Start start;
      std::string strError;
      if (!StartOnce(programs[i], start, strError)) {
        printf("FAIL start-up: %s %s\n", programs[i].pszName, strError.c_str());
        return 1;
      }
      if (nRun < 0) continue;
      ms[i].push_back(start.dMs);
      peakMB[i].push_back(start.dPeakMB);
    }
  }

  printf("%-12s %14s %10s %16s %10s\n", "program", "to dialog ms", "median", "peak working MB",
         "median");
  double dBestMs[2], dBestMB[2];
  for (int i = 0; i < 2; ++i) {
    dBestMs[i] = *std::min_element(ms[i].begin(), ms[i].end());
    dBestMB[i] = *std::min_element(peakMB[i].begin(), peakMB[i].end());
    printf("%-12s %14.1f %10.1f %16.1f %10.1f\n", programs[i].pszName, dBestMs[i], Median(ms[i]),
           dBestMB[i], Median(peakMB[i]));
  }
  printf("%-12s best of %d fresh processes each\n", "", nRuns);
  bool bAllPass = true;
  bAllPass &= Check(dBestMs[1] / dBestMs[0] <= kMaxTimeRatio, "KxUtility / bare dialog time",
                    dBestMs[1] / dBestMs[0], kMaxTimeRatio);
  bAllPass &=
      Check(dBestMB[1] / dBestMB[0] <= kMaxMemoryRatio, "KxUtility / bare dialog peak working set",
            dBestMB[1] / dBestMB[0], kMaxMemoryRatio);
  printf("%s\n", bAllPass ? "all targets met" : "some targets missed");
  return 0;
}
