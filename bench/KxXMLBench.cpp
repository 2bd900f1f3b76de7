// Times CKxXMLParser::ParseString and CKxXML::Load on generated files beside
// the floor, reading the same file through CKxFile (OpenForRead and ReadAll),
// each at a size N and 2N. Checks that both scale linearly and that a
// configuration-shaped file loads within a small multiple of reading it.
//
// Each case and size is measured in fresh child processes, so that the heap
// that one case leaves behind does not weigh on the next.
//
//   KxXMLBench [letters]             run the cases named (default "abcd")
//   KxXMLBench --measure C K FILE    measure case C at K times N into FILE

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "KxFile.h"
#include "KxXML.h"
#include "KxXMLParser.h"

namespace {

const int kRepeats = 3;
// Rounds of one child per size, N and 2N in turn; each size keeps its best,
// so that a burst of load on the machine does not fall on one size only.
const int kRounds = 3;
const double kMaxScaling = 2.3;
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

struct Case {
  char chLetter;
  const char* pszName;
  const char* pszN;
  bool bCheckLoadOverRead;
};

const Case kCases[] = {
    {'a', "(a) configuration-shaped", "10 MB", true},
    {'b', "(b) comments between elements", "100,000 comments", false},
    {'c', "(c) nesting levels", "1,000,000 levels", false},
    {'d', "(d) sections of one item", "100,000 sections", false},
};

std::string MakeInput(char chCase, int k) {
  switch (chCase) {
    case 'a':
      return ConfigShaped(static_cast<size_t>(k) * 10 * 1000 * 1000);
    case 'b':
      return Comments(k * 100000);
    case 'c':
      return Nested(k * 1000000);
    default:
      return OneItemSections(k * 100000);
  }
}

// ---------------------------------------------------------------------------
// Measuring (child process)
// ---------------------------------------------------------------------------

typedef std::chrono::steady_clock Clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Timing {
  double dRead = 1e300;
  double dParse = 1e300;
  double dLoad = 1e300;
};

// Best of kRepeats of each call alone; making and destroying the objects
// around it is not counted.
Timing Measure(const std::filesystem::path& path) {
  Timing t;
  std::wstring strText;
  for (int i = 0; i < kRepeats; ++i) {
    CKxFile file;
    const Clock::time_point start = Clock::now();
    file.OpenForRead(path.c_str());
    file.ReadAll(strText);
    t.dRead = std::min(t.dRead, MsSince(start));
  }
  for (int i = 0; i < kRepeats; ++i) {
    CKxXMLParser parser;
    const Clock::time_point start = Clock::now();
    parser.ParseString(strText.c_str());
    t.dParse = std::min(t.dParse, MsSince(start));
  }
  for (int i = 0; i < kRepeats; ++i) {
    CKxXML doc(L"config");
    const Clock::time_point start = Clock::now();
    doc.Load(path.c_str());
    t.dLoad = std::min(t.dLoad, MsSince(start));
  }
  return t;
}

int MeasureChild(char chCase, int k, const char* pszResult) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      (L"kxxmlbench-" + std::to_wstring(GetCurrentProcessId()) + L".xml");
  size_t nBytes = 0;
  {
    const std::string bytes = MakeInput(chCase, k);
    nBytes = bytes.size();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  const Timing t = Measure(path);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  FILE* pFile = fopen(pszResult, "w");
  if (pFile == nullptr) return 1;
  fprintf(pFile, "%zu %f %f %f\n", nBytes, t.dRead, t.dParse, t.dLoad);
  fclose(pFile);
  return 0;
}

// ---------------------------------------------------------------------------
// Driver
// ---------------------------------------------------------------------------

bool RunChild(char chCase, int k, size_t& nBytes, Timing& t) {
  wchar_t szExe[MAX_PATH];
  if (GetModuleFileNameW(nullptr, szExe, MAX_PATH) == 0) return false;
  const std::wstring strResult =
      (std::filesystem::temp_directory_path() /
       (L"kxxmlbench-" + std::to_wstring(GetCurrentProcessId()) + L".txt"))
          .wstring();
  std::wstring strCommand = L"\"" + std::wstring(szExe) + L"\" --measure " +
                            std::wstring(1, chCase) + L" " + std::to_wstring(k) + L" \"" +
                            strResult + L"\"";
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

  std::ifstream in{std::filesystem::path(strResult)};
  const bool bRead = dwExit == 0 && (in >> nBytes >> t.dRead >> t.dParse >> t.dLoad);
  in.close();
  std::error_code ec;
  std::filesystem::remove(strResult, ec);
  return bRead;
}

bool Check(bool bPass, const char* pszName, const char* pszWhat, double dValue, double dLimit) {
  printf("%s %s: %s = %.2f (at most %.1f)\n", bPass ? "PASS" : "FAIL", pszName, pszWhat, dValue,
         dLimit);
  return bPass;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--measure")
    return MeasureChild(argv[2][0], atoi(argv[3]), argv[4]);
  const std::string strOnly = argc > 1 ? argv[1] : "abcd";

  printf("%-31s %-3s %9s %12s %12s %6s %9s %6s\n", "case", "", "file MB", "ReadAll ms",
         "ParseString", "ratio", "Load ms", "ratio");
  bool bAllPass = true;
  for (const Case& c : kCases) {
    if (strOnly.find(c.chLetter) == std::string::npos) continue;
    Timing t[2];
    size_t nBytes[2] = {0, 0};
    for (int nRound = 0; nRound < kRounds; ++nRound) {
      for (int k = 1; k <= 2; ++k) {
        Timing tRound;
        if (!RunChild(c.chLetter, k, nBytes[k - 1], tRound)) {
          printf("FAIL %s: the measuring process did not finish\n", c.pszName);
          return 1;
        }
        Timing& tk = t[k - 1];
        tk.dRead = std::min(tk.dRead, tRound.dRead);
        tk.dParse = std::min(tk.dParse, tRound.dParse);
        tk.dLoad = std::min(tk.dLoad, tRound.dLoad);
      }
    }
    for (int k = 0; k < 2; ++k) {
      printf("%-31s %-3s %9.1f %12.1f %12.1f %6.2f %9.1f %6.2f\n", k == 0 ? c.pszName : "",
             k == 0 ? "N" : "2N", static_cast<double>(nBytes[k]) / 1e6, t[k].dRead, t[k].dParse,
             t[k].dParse / t[k].dRead, t[k].dLoad, t[k].dLoad / t[k].dRead);
    }
    printf("%-31s N = %s\n", "", c.pszN);
    bAllPass &= Check(t[1].dParse / t[0].dParse <= kMaxScaling, c.pszName, "ParseString 2N/N",
                      t[1].dParse / t[0].dParse, kMaxScaling);
    bAllPass &= Check(t[1].dLoad / t[0].dLoad <= kMaxScaling, c.pszName, "Load 2N/N",
                      t[1].dLoad / t[0].dLoad, kMaxScaling);
    if (c.bCheckLoadOverRead) {
      for (int k = 0; k < 2; ++k) {
        bAllPass &= Check(t[k].dLoad / t[k].dRead <= kMaxLoadOverRead, c.pszName,
                          k == 0 ? "Load / ReadAll at N" : "Load / ReadAll at 2N",
                          t[k].dLoad / t[k].dRead, kMaxLoadOverRead);
      }
    }
  }
  // The verdicts are the PASS and FAIL lines: a failing exit code would stop
  // `kx bench` before the benchmarks after this one.
  printf("%s\n", bAllPass ? "all targets met" : "some targets missed");
  return 0;
}
