#include "KxCharConverter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

namespace {

// A zero-filled work buffer: kFixed elements inside the object, so that short
// texts convert without touching the heap; exactly the capacity on the heap
// beyond that.
template <class T>
class CWorkBuffer {
 public:
  static constexpr int32_t kFixed = 512;

  explicit CWorkBuffer(int32_t nCapacity) : m_fixed() {
    if (nCapacity > kFixed) m_pHeap.reset(new T[nCapacity]());
  }
  CWorkBuffer(const CWorkBuffer&) = delete;
  CWorkBuffer& operator=(const CWorkBuffer&) = delete;

  T* Get() { return m_pHeap ? m_pHeap.get() : m_fixed; }

 private:
  T m_fixed[kFixed];
  std::unique_ptr<T[]> m_pHeap;
};

// ICU takes every length and capacity as int32_t, terminator included.
bool FitsIcuCount(int64_t nCount) {
  return nCount >= 0 && nCount <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// ---------------------------------------------------------------------------
// CKxBaseCharConverter
// ---------------------------------------------------------------------------

std::string CKxBaseCharConverter::BuildConverterName(unsigned int nCodePage) const {
  if (nCodePage == 0) return std::string();
  std::ostringstream name;
  // A stream takes the global locale, which may group digits ("65,001"): ICU
  // knows the names only in plain digits.
  name.imbue(std::locale::classic());
  name << "windows-" << nCodePage;
  return name.str();
}

// ---------------------------------------------------------------------------
// CKxCharConverter
// ---------------------------------------------------------------------------

void CKxCharConverter::Release() {
  if (m_pUConverter != nullptr) ucnv_close(m_pUConverter);
  m_pUConverter = nullptr;
}

void CKxCharConverter::SetCodePage(int nCodePage) {
  Release();
  m_nCodePage = nCodePage;
  m_strConverterName = BuildConverterName(static_cast<unsigned int>(nCodePage));
  UErrorCode status = U_ZERO_ERROR;
  UConverter* pConverter =
      ucnv_open(m_strConverterName.empty() ? nullptr : m_strConverterName.c_str(), &status);
  if (U_SUCCESS(status))
    m_pUConverter = pConverter;
  else if (pConverter != nullptr)
    ucnv_close(pConverter);
}

std::string CKxCharConverter::ToMultiByte(const std::wstring& strText) {
  if (m_pUConverter == nullptr) return std::string();

  // UTF-16 stage.
  const int64_t nUnits = static_cast<int64_t>(strText.length()) + 1;
  if (!FitsIcuCount(nUnits)) return std::string();
  CWorkBuffer<UChar> units(static_cast<int32_t>(nUnits));
  int32_t nLength = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromWCS(units.Get(), static_cast<int32_t>(nUnits), &nLength, strText.c_str(), -1, &status);
  if (U_FAILURE(status)) return std::string();

  // Byte stage: eleven units of slack, each at the code page's widest.
  const int64_t nBytes = (static_cast<int64_t>(nLength) + 11) * ucnv_getMaxCharSize(m_pUConverter);
  if (!FitsIcuCount(nBytes)) return std::string();
  CWorkBuffer<char> bytes(static_cast<int32_t>(nBytes));
  status = U_ZERO_ERROR;
  // The source length is what the UTF-16 stage produced: it holds no NUL.
  const int32_t nWritten = ucnv_fromUChars(m_pUConverter, bytes.Get(), static_cast<int32_t>(nBytes),
                                           units.Get(), nLength, &status);
  if (U_FAILURE(status) || nWritten < 0) return std::string();
  // Up to the first NUL, and never beyond the buffer when it is unterminated.
  const size_t nKeep = std::min<size_t>(nWritten, static_cast<size_t>(nBytes));
  return std::string(bytes.Get(), strnlen(bytes.Get(), nKeep));
}

std::wstring CKxCharConverter::ToWide(const std::string& strBytes) {
  if (m_pUConverter == nullptr) return std::wstring();

  // UTF-16 stage: each unit takes at least the code page's narrowest bytes.
  const int64_t nBytes = static_cast<int64_t>(strBytes.length()) + 1;
  const int8_t nMinCharSize = ucnv_getMinCharSize(m_pUConverter);
  if (!FitsIcuCount(nBytes) || nMinCharSize <= 0) return std::wstring();
  const int32_t nUnitCapacity = static_cast<int32_t>(nBytes / nMinCharSize);
  CWorkBuffer<UChar> units(nUnitCapacity);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t nUnits =
      ucnv_toUChars(m_pUConverter, units.Get(), nUnitCapacity, strBytes.c_str(), -1, &status);
  if (U_FAILURE(status) || nUnits < 0) return std::wstring();

  // Wide stage. A UTF-16 stage that filled its buffer exactly is complete
  // but unterminated (ICU warns, not fails), so its length goes along.
  const int64_t nWide = static_cast<int64_t>(nUnits) + 1;
  if (!FitsIcuCount(nWide)) return std::wstring();
  CWorkBuffer<wchar_t> wide(static_cast<int32_t>(nWide));
  int32_t nLength = 0;
  status = U_ZERO_ERROR;
  u_strToWCS(wide.Get(), static_cast<int32_t>(nWide), &nLength, units.Get(), nUnits, &status);
  if (U_FAILURE(status) || nLength < 0) return std::wstring();
  const size_t nKeep = std::min<size_t>(nLength, static_cast<size_t>(nWide));
  return std::wstring(wide.Get(), wcsnlen(wide.Get(), nKeep));
}
