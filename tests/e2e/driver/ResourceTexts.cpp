#include "ResourceTexts.h"

namespace kxe2e {

std::wstring ResourceTexts::String(UINT id) const {
  if (!m_module) return std::wstring();
  // With a buffer size of 0, LoadStringW hands out a pointer to the resource
  // itself, which is not NUL-terminated, and gives its length.
  const wchar_t* text = nullptr;
  int length = LoadStringW(m_module, id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 && text ? std::wstring(text, length) : std::wstring();
}

}  // namespace kxe2e
