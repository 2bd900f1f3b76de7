// Times CKxXMLParser::ParseString and CKxXML::Load on generated files beside
// pugixml (in wide-character mode) doing the same: load_buffer of the file's
// text as wchar_t, and load_file. Times CKxFile's OpenForRead and ReadAll
// beside the floor of reading the file, ReadFile and one MultiByteToWideChar,
// and, for the entity-dense value, CKxXML::Save. Each case runs at a size N
// and 2N. Checks that every operation stays within a small multiple of its
// peer, in time and in peak working set, and that each scales linearly.
//
// Each case and size is measured in fresh child processes, so that the heap
// that one case leaves behind does not weigh on the next: some that time
// every operation, and one per operation that reports the peak working set of
// a process that did only that.
//
//   KxXMLBench [letters]             run the cases named (default: all)
//   KxXMLBench --time C FILE OUT     time every operation on FILE of case C
//   KxXMLBench --peak OP FILE OUT    peak working set after operation OP on FILE

#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "KxFile.h"
#include "KxXML.h"
#include "KxXMLParser.h"

namespace {

// Each operation runs kRepeats times in a child, or fewer once it has taken
// kRepeatBudgetMs, and keeps its best.
const int kRepeats = 3;
const double kRepeatBudgetMs = 1500;
// Rounds of one timing child per size, N and 2N in turn; each size keeps its
// best, so that a burst of load on the machine does not fall on one size only.
const int kRounds = 5;

const double kMaxScaling = 2.3;
const double kMaxReadOverFloor = 2.0;
const double kMaxParseOverPeer = 3.0;
const double kMaxLoadOverPeer = 4.0;
const double kMaxPeakOverPeer = 2.0;
const double kMaxLoadOverRead = 4.0;

// ---------------------------------------------------------------------------
// Inputs
// ---------------------------------------------------------------------------

// About nBytes of sections of 50 items each, with a comment per section and
// an entity in every tenth value.
std::string ConfigShaped(size_t nBytes) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n";
  char line[160];
  for (int nSection = 0; s.size() < nBytes; ++nSection) {
    snprintf(line, sizeof(line), "  <!-- section %d -->\r\n  <Section%d>\r\n", nSection, nSection);
    s += line;
    for (int nItem = 0; nItem < 50; ++nItem) {
      snprintf(line, sizeof(line), "    <Key%d>value %d of section %d%s</Key%d>\r\n", nItem, nItem,
               nSection, nItem % 10 == 0 ? " &amp; more" : "", nItem);
      s += line;
    }
    snprintf(line, sizeof(line), "  </Section%d>\r\n", nSection);
    s += line;
  }
  return s + "</config>\r\n";
}

std::string Comments(int nCount) {
  std::string s = "<config><Common>";
  char line[96];
  for (int i = 0; i < nCount; ++i) {
    snprintf(line, sizeof(line), "<!-- note %d --><K%d>%d</K%d>", i, i, i, i);
    s += line;
  }
  return s + "</Common></config>";
}

std::string Nested(int nDepth) {
  std::string s = "<config>";
  s.reserve(s.size() + 3 * static_cast<size_t>(nDepth));
  for (int i = 0; i < nDepth; ++i) s += "<a>";
  return s;
}

std::string OneItemSections(int nCount) {
  std::string s = "<config>\r\n";
  char line[96];
  for (int i = 0; i < nCount; ++i) {
    snprintf(line, sizeof(line), "  <S%d>\r\n    <k>%d</k>\r\n  </S%d>\r\n", i, i, i);
    s += line;
  }
  return s + "</config>\r\n";
}

// One section of nCount items, then nCount empty elements below the root.
std::string BigThenEmpty(int nCount) {
  std::string s = "<config>\r\n  <Big>\r\n";
  char line[96];
  for (int i = 0; i < nCount; ++i) {
    snprintf(line, sizeof(line), "    <K%d>%d</K%d>\r\n", i, i, i);
    s += line;
  }
  s += "  </Big>\r\n";
  for (int i = 0; i < nCount; ++i) {
    snprintf(line, sizeof(line), "  <E%d></E%d>\r\n", i, i);
    s += line;
  }
  return s + "</config>\r\n";
}

// One item whose value is nCount ampersands, written as entities.
std::string EntityValue(int nCount) {
  std::string s = "<config>\r\n  <S>\r\n    <K>";
  s.reserve(s.size() + 5 * static_cast<size_t>(nCount) + 32);
  for (int i = 0; i < nCount; ++i) s += "&amp;";
  return s + "</K>\r\n  </S>\r\n</config>\r\n";
}

struct Case {
  char chLetter;
  const char* pszName;
  const char* pszN;
  // Load at most kMaxLoadOverRead times ReadAll.
  bool bCheckLoadOverRead;
  // Save of the loaded document timed, and its scaling checked.
  bool bSave;
};

const Case kCases[] = {
    {'a', "(a) configuration-shaped", "10 MB", true, false},
    {'b', "(b) comments between elements", "100,000 comments", false, false},
    {'c', "(c) nesting levels", "1,000,000 levels", false, false},
    {'d', "(d) sections of one item", "100,000 sections", false, false},
    {'e', "(e) big-then-empty", "40,000 items, then 40,000 empty elements", false, false},
    {'f', "(f) entity-dense value", "100,000 &amp;", false, true},
};

std::string MakeInput(char chCase, int k) {
  switch (chCase) {
    case 'a':
      return ConfigShaped(static_cast<size_t>(k) * 10 * 1000 * 1000);
    case 'b':
      return Comments(k * 100000);
    case 'c':
      return Nested(k * 1000000);
    case 'd':
      return OneItemSections(k * 100000);
    case 'e':
      return BigThenEmpty(k * 40000);
    default:
      return EntityValue(k * 100000);
  }
}

// ---------------------------------------------------------------------------
// Measuring (child processes)
// ---------------------------------------------------------------------------

typedef std::chrono::steady_clock Clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The floor of reading a UTF-8 file into UTF-16 text: one ReadFile of the
// whole file and one MultiByteToWideChar into text of the right size.
bool ReadFloor(const wchar_t* pszPath, std::wstring& strText) {
  HANDLE hFile = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  bool bRead = GetFileSizeEx(hFile, &size) && size.QuadPart < 0x7fffffff;
  const DWORD nBytes = bRead ? static_cast<DWORD>(size.QuadPart) : 0;
  std::unique_ptr<char[]> bytes(new char[nBytes + 1]);
  DWORD nGot = 0;
  bRead = bRead && ReadFile(hFile, bytes.get(), nBytes, &nGot, nullptr) && nGot == nBytes;
  CloseHandle(hFile);
  if (!bRead) return false;
  const int nUnits =
      MultiByteToWideChar(CP_UTF8, 0, bytes.get(), static_cast<int>(nBytes), nullptr, 0);
  strText.resize(static_cast<size_t>(nUnits));
  return nUnits == 0 || MultiByteToWideChar(CP_UTF8, 0, bytes.get(), static_cast<int>(nBytes),
                                            &strText[0], nUnits) == nUnits;
}

bool PugiParse(pugi::xml_document& doc, const std::wstring& strText) {
  return doc.load_buffer(strText.data(), strText.size() * sizeof(wchar_t), pugi::parse_default,
                         pugi::encoding_wchar);
}

// The best time of fnRun, each run between fnSetUp and fnTearDown, which are
// not counted.
template <typename SetUp, typename Run, typename TearDown>
double BestOf(SetUp fnSetUp, Run fnRun, TearDown fnTearDown) {
  double dBest = 1e300, dSpent = 0;
  for (int i = 0; i < kRepeats && dSpent < kRepeatBudgetMs; ++i) {
    fnSetUp();
    const Clock::time_point start = Clock::now();
    fnRun();
    const double dMs = MsSince(start);
    fnTearDown();
    dBest = std::min(dBest, dMs);
    dSpent += dMs;
  }
  return dBest;
}

enum Op { kRead, kFloor, kParse, kPugiParse, kLoad, kPugiLoad, kSave, kOpCount };

// Destroying the objects that an operation made is not part of its time.
std::vector<double> TimeAll(char chCase, const std::wstring& strPath) {
  const wchar_t* pszPath = strPath.c_str();
  std::vector<double> ms(kOpCount, 0.0);
  std::wstring strText;
  std::unique_ptr<CKxFile> pFile;
  ms[kRead] = BestOf([&] { pFile.reset(new CKxFile); },
                     [&] {
                       pFile->OpenForRead(pszPath);
                       pFile->ReadAll(strText);
                     },
                     [&] { pFile.reset(); });
  // Both parsers get the file's text as it is.
  ms[kFloor] = BestOf([] {}, [&] { ReadFloor(pszPath, strText); }, [] {});
  std::unique_ptr<CKxXMLParser> pParser;
  ms[kParse] = BestOf([&] { pParser.reset(new CKxXMLParser); },
                      [&] { pParser->ParseString(strText.c_str()); }, [&] { pParser.reset(); });
  std::unique_ptr<pugi::xml_document> pPugi;
  ms[kPugiParse] = BestOf([&] { pPugi.reset(new pugi::xml_document); },
                          [&] { PugiParse(*pPugi, strText); }, [&] { pPugi.reset(); });
  std::unique_ptr<CKxXML> pDoc;
  ms[kLoad] = BestOf([&] { pDoc.reset(new CKxXML(L"config")); }, [&] { pDoc->Load(pszPath); },
                     [&] { pDoc.reset(); });
  ms[kPugiLoad] = BestOf([&] { pPugi.reset(new pugi::xml_document); },
                         [&] { pPugi->load_file(pszPath); }, [&] { pPugi.reset(); });
  if (std::find_if(std::begin(kCases), std::end(kCases), [&](const Case& c) {
        return c.chLetter == chCase;
      })->bSave) {
    const std::wstring strOut = strPath + L".saved";
    CKxXML doc(L"config");
    doc.Load(pszPath);
    ms[kSave] = BestOf([] {}, [&] { doc.Save(strOut.c_str()); }, [] {});
    std::error_code ec;
    std::filesystem::remove(strOut, ec);
  }
  return ms;
}

// The peak working set, in MB, of this process after doing only operation
// op. The parsers' text is read with the floor reader, whose peak is the
// same for both.
double PeakAfter(int op, const std::wstring& strPath) {
  std::wstring strText;
  if (op == kParse || op == kPugiParse) ReadFloor(strPath.c_str(), strText);
  switch (op) {
    case kParse: {
      CKxXMLParser parser;
      parser.ParseString(strText.c_str());
      break;
    }
    case kPugiParse: {
      pugi::xml_document doc;
      PugiParse(doc, strText);
      break;
    }
    case kLoad: {
      CKxXML doc(L"config");
      doc.Load(strPath.c_str());
      break;
    }
    case kPugiLoad: {
      pugi::xml_document doc;
      doc.load_file(strPath.c_str());
      break;
    }
  }
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// The program's arguments as Windows gave them, paths included.
std::vector<std::wstring> WideArguments() {
  std::vector<std::wstring> args;
  int nArgs = 0;
  if (wchar_t** ppszArgs = CommandLineToArgvW(GetCommandLineW(), &nArgs)) {
    args.assign(ppszArgs, ppszArgs + nArgs);
    LocalFree(ppszArgs);
  }
  return args;
}

int WriteResult(const std::wstring& strOut, const std::vector<double>& values) {
  FILE* pFile = _wfopen(strOut.c_str(), L"w");
  if (pFile == nullptr) return 1;
  for (double d : values) fprintf(pFile, "%f\n", d);
  fclose(pFile);
  return 0;
}

// ---------------------------------------------------------------------------
// Driver
// ---------------------------------------------------------------------------

std::filesystem::path TempFile(const std::wstring& strSuffix) {
  return std::filesystem::temp_directory_path() /
         (L"kxxmlbench-" + std::to_wstring(GetCurrentProcessId()) + strSuffix);
}

// Runs this program with strArgs and an output file, and reads back the
// numbers that it wrote there.
bool RunChild(const std::wstring& strArgs, std::vector<double>& values) {
  wchar_t szExe[MAX_PATH];
  if (GetModuleFileNameW(nullptr, szExe, MAX_PATH) == 0) return false;
  const std::filesystem::path result = TempFile(L".txt");
  std::wstring strCommand =
      L"\"" + std::wstring(szExe) + L"\" " + strArgs + L" \"" + result.wstring() + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(szExe, &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return false;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD dwExit = 1;
  GetExitCodeProcess(pi.hProcess, &dwExit);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);

  values.clear();
  std::ifstream in(result);
  for (double d; in >> d;) values.push_back(d);
  in.close();
  std::error_code ec;
  std::filesystem::remove(result, ec);
  return dwExit == 0 && !values.empty();
}

bool Check(bool bPass, const Case& c, const std::string& strWhat, double dValue, double dLimit) {
  printf("%s %s: %s = %.2f (at most %.1f)\n", bPass ? "PASS" : "FAIL", c.pszName, strWhat.c_str(),
         dValue, dLimit);
  return bPass;
}

bool CheckRatio(const Case& c, const std::string& strWhat, double dValue, double dPeer,
                double dLimit) {
  return Check(dValue / dPeer <= dLimit, c, strWhat, dValue / dPeer, dLimit);
}

const char* const kSizes[2] = {"N", "2N"};

// Measures one case at N and 2N, prints its figures and checks; false when
// a target is missed. bMeasured is false when a child did not finish.
bool RunCase(const Case& c, bool& bMeasured) {
  bMeasured = false;
  std::filesystem::path files[2];
  double dMB[2];
  for (int k = 0; k < 2; ++k) {
    files[k] = TempFile(L"-" + std::wstring(1, c.chLetter) + std::to_wstring(k + 1) + L".xml");
    const std::string bytes = MakeInput(c.chLetter, k + 1);
    dMB[k] = static_cast<double>(bytes.size()) / 1e6;
    std::ofstream out(files[k], std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  std::vector<double> ms[2] = {std::vector<double>(kOpCount, 1e300),
                               std::vector<double>(kOpCount, 1e300)};
  double peak[2][kOpCount] = {};
  const int peakOps[] = {kParse, kPugiParse, kLoad, kPugiLoad};
  bool bOk = true;
  for (int nRound = 0; nRound < kRounds && bOk; ++nRound) {
    for (int k = 0; k < 2 && bOk; ++k) {
      std::vector<double> values;
      bOk = RunChild(L"--time " + std::wstring(1, c.chLetter) + L" \"" + files[k].wstring() + L"\"",
                     values) &&
            values.size() == kOpCount;
      for (int op = 0; bOk && op < kOpCount; ++op) ms[k][op] = std::min(ms[k][op], values[op]);
    }
  }
  for (int k = 0; k < 2 && bOk; ++k) {
    for (int op : peakOps) {
      std::vector<double> values;
      bOk = bOk && RunChild(L"--peak " + std::to_wstring(op) + L" \"" + files[k].wstring() + L"\"",
                            values);
      if (bOk) peak[k][op] = values[0];
    }
  }
  for (const std::filesystem::path& file : files) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  if (!bOk) return false;
  bMeasured = true;

  printf("\n%s, N = %s\n", c.pszName, c.pszN);
  printf("%-4s %9s %9s %9s %9s %9s %9s %9s %9s  ms, best of %d processes\n", "", "file MB",
         "ReadAll", "floor", "Parse", "pugixml", "Load", "pugixml", c.bSave ? "Save" : "", kRounds);
  for (int k = 0; k < 2; ++k) {
    printf("%-4s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f", kSizes[k], dMB[k], ms[k][kRead],
           ms[k][kFloor], ms[k][kParse], ms[k][kPugiParse], ms[k][kLoad], ms[k][kPugiLoad]);
    if (c.bSave) printf(" %9.1f", ms[k][kSave]);
    printf("\n");
  }
  printf("%-4s %9s %9s %9s %9s %9s  peak working set in MB of a process doing only that\n", "", "",
         "Parse", "pugixml", "Load", "pugixml");
  for (int k = 0; k < 2; ++k) {
    printf("%-4s %9s %9.1f %9.1f %9.1f %9.1f\n", kSizes[k], "", peak[k][kParse],
           peak[k][kPugiParse], peak[k][kLoad], peak[k][kPugiLoad]);
  }

  bool bPass = true;
  for (int k = 0; k < 2; ++k) {
    const std::string strAt = std::string(" at ") + kSizes[k];
    bPass &= CheckRatio(c, "ReadAll / ReadFile+MultiByteToWideChar" + strAt, ms[k][kRead],
                        ms[k][kFloor], kMaxReadOverFloor);
    bPass &= CheckRatio(c, "ParseString / pugixml load_buffer" + strAt, ms[k][kParse],
                        ms[k][kPugiParse], kMaxParseOverPeer);
    bPass &= CheckRatio(c, "Load / pugixml load_file" + strAt, ms[k][kLoad], ms[k][kPugiLoad],
                        kMaxLoadOverPeer);
    bPass &= CheckRatio(c, "peak of ParseString / of pugixml load_buffer" + strAt, peak[k][kParse],
                        peak[k][kPugiParse], kMaxPeakOverPeer);
    bPass &= CheckRatio(c, "peak of Load / of pugixml load_file" + strAt, peak[k][kLoad],
                        peak[k][kPugiLoad], kMaxPeakOverPeer);
    if (c.bCheckLoadOverRead)
      bPass &=
          CheckRatio(c, "Load / ReadAll" + strAt, ms[k][kLoad], ms[k][kRead], kMaxLoadOverRead);
  }
  bPass &= CheckRatio(c, "ParseString 2N/N", ms[1][kParse], ms[0][kParse], kMaxScaling);
  bPass &= CheckRatio(c, "Load 2N/N", ms[1][kLoad], ms[0][kLoad], kMaxScaling);
  if (c.bSave) bPass &= CheckRatio(c, "Save 2N/N", ms[1][kSave], ms[0][kSave], kMaxScaling);
  return bPass;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::wstring> args = WideArguments();
  if (args.size() == 5 && args[1] == L"--time")
    return WriteResult(args[4], TimeAll(argv[2][0], args[3]));
  if (args.size() == 5 && args[1] == L"--peak")
    return WriteResult(args[4], {PeakAfter(atoi(argv[2]), args[3])});
  const std::string strOnly = argc > 1 ? argv[1] : "abcdef";

  bool bAllPass = true;
  for (const Case& c : kCases) {
    if (strOnly.find(c.chLetter) == std::string::npos) continue;
    bool bMeasured = false;
    bAllPass &= RunCase(c, bMeasured);
    if (!bMeasured) {
      printf("FAIL %s: a measuring process did not finish\n", c.pszName);
      return 1;
    }
  }
  // The verdicts are the PASS and FAIL lines: a failing exit code would stop
  // `kx bench` before the benchmarks after this one.
  printf("\n%s\n", bAllPass ? "all targets met" : "some targets missed");
  return 0;
}
