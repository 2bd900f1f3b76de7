#pragma once
// CHandle: a kernel object handle (process, thread, token, event, file...),
// closed by the destructor. Null and INVALID_HANDLE_VALUE both mean none: the
// API answers a failure with the one or the other, depending on the call.

#include <windows.h>

#include <utility>

class CHandle {
 public:
  CHandle() = default;
  explicit CHandle(HANDLE h) : m_h(h) {}
  ~CHandle() { Close(); }
  CHandle(const CHandle&) = delete;
  CHandle& operator=(const CHandle&) = delete;

  HANDLE Get() const { return m_h; }
  bool IsValid() const { return m_h != nullptr && m_h != INVALID_HANDLE_VALUE; }

  // Where a call that hands out a handle through a pointer (OpenProcessToken)
  // puts it; the handle held before is closed first.
  HANDLE* Receive() {
    Close();
    return &m_h;
  }
  // Takes over h; the handle held before is closed first.
  void Attach(HANDLE h) {
    Close();
    m_h = h;
  }
  // Gives up the handle without closing it.
  HANDLE Detach() { return std::exchange(m_h, nullptr); }
  // CloseHandle's answer; TRUE when there is nothing to close.
  BOOL Close() { return IsValid() ? ::CloseHandle(Detach()) : (m_h = nullptr, TRUE); }

 private:
  HANDLE m_h = nullptr;
};
