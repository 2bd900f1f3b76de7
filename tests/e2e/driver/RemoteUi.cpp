#include "RemoteUi.h"

#include <commctrl.h>

#include <algorithm>

namespace kxe2e {

namespace {

constexpr UINT kSendTimeoutMs = 5000;

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                           &answer))
    return false;
  if (result) *result = static_cast<LRESULT>(answer);
  return true;
}

LRESULT SendOr(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT fallback) {
  LRESULT result = fallback;
  return Send(window, message, wParam, lParam, &result) ? result : fallback;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// Memory in another process, freed with the object.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, SIZE_T size)
      : m_process(process),
        m_address(
            VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
  ~RemoteBuffer() {
    if (m_address) VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  BYTE* Address() const { return static_cast<BYTE*>(m_address); }
  bool Write(SIZE_T offset, const void* data, SIZE_T size) const {
    return WriteProcessMemory(m_process, Address() + offset, data, size, nullptr) != FALSE;
  }
  bool Read(SIZE_T offset, void* data, SIZE_T size) const {
    return ReadProcessMemory(m_process, Address() + offset, data, size, nullptr) != FALSE;
  }

 private:
  HANDLE m_process;
  void* m_address;
};

}  // namespace

bool WaitFor(const std::function<bool()>& done, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return done();
    Sleep(50);
  }
}

std::vector<HWND> TopLevelDialogs(DWORD processId) {
  struct Search {
    DWORD processId;
    std::vector<HWND> found;
  } search = {processId, {}};
  EnumWindows(
      [](HWND window, LPARAM lParam) -> BOOL {
        Search* s = reinterpret_cast<Search*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->processId && IsWindowVisible(window) && ClassName(window) == L"#32770")
          s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring ClassName(HWND window) {
  wchar_t name[64] = L"";
  int n = GetClassNameW(window, name, ARRAYSIZE(name));
  return std::wstring(name, n > 0 ? n : 0);
}

std::wstring WindowText(HWND window) {
  LRESULT length = SendOr(window, WM_GETTEXTLENGTH, 0, 0, 0);
  if (length <= 0) return std::wstring();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT copied = SendOr(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), 0);
  text.resize(static_cast<size_t>(std::max<LRESULT>(0, std::min<LRESULT>(copied, length))));
  return text;
}

HWND ChildDialogWith(HWND parent, int controlId) {
  for (HWND child : Children(parent))
    if (ClassName(child) == L"#32770" && GetDlgItem(child, controlId)) return child;
  return nullptr;
}

bool IsChecked(HWND button) { return SendOr(button, BM_GETCHECK, 0, 0, 0) == BST_CHECKED; }

bool Click(HWND button) { return button && Send(button, BM_CLICK, 0, 0, nullptr); }

bool PostClick(HWND dialog, int controlId) {
  HWND button = GetDlgItem(dialog, controlId);
  return button && PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED),
                                reinterpret_cast<LPARAM>(button));
}

int TabCount(HWND tab) { return static_cast<int>(SendOr(tab, TCM_GETITEMCOUNT, 0, 0, -1)); }

int TabSelection(HWND tab) { return static_cast<int>(SendOr(tab, TCM_GETCURSEL, 0, 0, -1)); }

std::wstring TabText(HANDLE process, HWND tab, int index) {
  constexpr int kChars = 256;
  RemoteBuffer remote(process, sizeof(TCITEMW) + kChars * sizeof(wchar_t));
  if (!remote.Address()) return std::wstring();
  wchar_t empty = L'\0';
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = reinterpret_cast<LPWSTR>(remote.Address() + sizeof(TCITEMW));
  item.cchTextMax = kChars;
  if (!remote.Write(0, &item, sizeof(item)) ||
      !remote.Write(sizeof(TCITEMW), &empty, sizeof(empty)))
    return std::wstring();
  LRESULT ok = 0;
  if (!Send(tab, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(remote.Address()), &ok) || !ok)
    return std::wstring();
  wchar_t text[kChars] = L"";
  if (!remote.Read(sizeof(TCITEMW), text, sizeof(text))) return std::wstring();
  text[kChars - 1] = L'\0';
  return text;
}

ShownBox ReadBox(HWND box) {
  ShownBox shown;
  shown.window = box;
  for (HWND child : Children(box)) {
    if (ClassName(child) != L"Static" || !IsWindowVisible(child)) continue;
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      if (SendOr(child, STM_GETICON, 0, 0, 0)) shown.hasIcon = true;
      continue;
    }
    std::wstring text = WindowText(child);
    if (text.empty()) continue;
    if (!shown.text.empty()) shown.text += L"\n";
    shown.text += text;
  }
  return shown;
}

bool WaitForBox(DWORD processId, const std::vector<HWND>& known, ShownBox* box, DWORD ms) {
  HWND found = nullptr;
  bool ok = WaitFor(
      [&] {
        for (HWND window : TopLevelDialogs(processId))
          if (std::find(known.begin(), known.end(), window) == known.end()) {
            found = window;
            return true;
          }
        return false;
      },
      ms);
  if (!ok) return false;
  *box = ReadBox(found);
  return true;
}

bool Answer(const ShownBox& box) {
  HWND button = GetDlgItem(box.window, IDOK);
  int id = IDOK;
  if (!button) {
    for (HWND child : Children(box.window))
      if (ClassName(child) == L"Button") {
        button = child;
        id = GetDlgCtrlID(child);
        break;
      }
  }
  if (!button) return false;
  PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  return WaitFor([&] { return !IsWindow(box.window) || !IsWindowVisible(box.window); });
}

}  // namespace kxe2e
