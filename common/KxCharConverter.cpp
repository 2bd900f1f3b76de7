#include "KxCharConverter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>

#include <unicode/char16ptr.h>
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

// wchar_t holds UTF-16 here, as UChar does: u_strToWCS would only copy the
// units. So ToWide converts into the wide text itself.
static_assert(sizeof(wchar_t) == sizeof(UChar), "wchar_t is a UTF-16 unit");

// The high bit of each byte of a word: none is set in a word of ASCII.
const uint64_t kHighBits = 0x8080808080808080ull;

// The length of the bytes before their first NUL, where a source length of -1
// makes ICU stop, eight bytes at a time.
size_t LengthToNul(const char* pBytes, size_t nBytes) {
  size_t i = 0;
  for (; nBytes - i >= 8; i += 8) {
    uint64_t nEight;
    memcpy(&nEight, pBytes + i, 8);
    if (((nEight - 0x0101010101010101ull) & ~nEight & kHighBits) != 0) break;
  }
  while (i < nBytes && pBytes[i] != '\0') ++i;
  return i;
}

// Runs of ASCII shorter than two words go to ICU with the bytes around them:
// a call into ICU costs more than widening them here.
const ptrdiff_t kMinAsciiRun = 16;

// What ucnv_toUChars gives for nBytes of UTF-8 that hold no NUL, written to
// pUnits: the number of units, or -1 on failure. An ASCII byte stands for
// itself and ends any sequence before it, leaving ICU's state empty. So long
// runs of ASCII are widened here, and ICU converts the rest in pieces, each up
// to and including the first byte of the next long run: the pieces then come
// out as they would from one call over the whole text.
int32_t Utf8ToUnits(UConverter* pConverter, const char* pBytes, size_t nBytes, UChar* pUnits,
                    int32_t nCapacity) {
  ucnv_resetToUnicode(pConverter);
  const unsigned char* pSource = reinterpret_cast<const unsigned char*>(pBytes);
  const unsigned char* const pSourceEnd = pSource + nBytes;
  UChar* pTarget = pUnits;
  UChar* const pTargetEnd = pUnits + nCapacity;
  while (pSource < pSourceEnd) {
    // Eight bytes at a time while none has its high bit set.
    while (pSourceEnd - pSource >= 8 && pTargetEnd - pTarget >= 8) {
      uint64_t nEight;
      memcpy(&nEight, pSource, 8);
      if ((nEight & kHighBits) != 0) break;
      for (int i = 0; i < 8; ++i) pTarget[i] = pSource[i];
      pSource += 8;
      pTarget += 8;
    }
    while (pSource < pSourceEnd && *pSource < 0x80) {
      if (pTarget == pTargetEnd) return -1;  // where ICU would overflow
      *pTarget++ = *pSource++;
    }
    if (pSource == pSourceEnd) break;

    // The piece ends one byte into the next sixteen bytes of ASCII, looked
    // for eight bytes at a time, or at the end.
    const unsigned char* pPieceEnd = pSource;
    for (;; pPieceEnd += 8) {
      if (pSourceEnd - pPieceEnd < kMinAsciiRun) {
        pPieceEnd = pSourceEnd;
        break;
      }
      uint64_t nFirst, nSecond;
      memcpy(&nFirst, pPieceEnd, 8);
      memcpy(&nSecond, pPieceEnd + 8, 8);
      if (((nFirst | nSecond) & kHighBits) == 0) {
        ++pPieceEnd;
        break;
      }
    }
    const char* pPiece = reinterpret_cast<const char*>(pSource);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(pConverter, &pTarget, pTargetEnd, &pPiece,
                   reinterpret_cast<const char*>(pPieceEnd), nullptr, pPieceEnd == pSourceEnd,
                   &status);
    if (U_FAILURE(status)) return -1;
    pSource = reinterpret_cast<const unsigned char*>(pPiece);
  }
  return static_cast<int32_t>(pTarget - pUnits);
}

// The units of strBytes up to their first NUL, written to pText, which holds
// nCapacity: their number, or -1 on failure.
int32_t ToUnits(UConverter* pConverter, const std::string& strBytes, wchar_t* pText,
                int32_t nCapacity) {
  UChar* const pUnits = icu::Char16Ptr(pText);
  if (ucnv_getType(pConverter) == UCNV_UTF8) {
    // In UTF-8 only a NUL byte gives U+0000.
    return Utf8ToUnits(pConverter, strBytes.c_str(), LengthToNul(strBytes.c_str(), strBytes.size()),
                       pUnits, nCapacity);
  }
  UErrorCode status = U_ZERO_ERROR;
  const int32_t nUnits =
      ucnv_toUChars(pConverter, pUnits, nCapacity, strBytes.c_str(), -1, &status);
  if (U_FAILURE(status) || nUnits < 0) return -1;
  // Units that filled the buffer exactly are complete but unterminated (ICU
  // warns, not fails).
  return static_cast<int32_t>(wcsnlen(pText, std::min(nUnits, nCapacity)));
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
  std::wstring strText;
  ToWide(strBytes, strText);
  return strText;
}

void CKxCharConverter::ToWide(const std::string& strBytes, std::wstring& strText) {
  // Each unit takes at least the code page's narrowest bytes.
  const int64_t nBytes = static_cast<int64_t>(strBytes.length()) + 1;
  const int8_t nMinCharSize = m_pUConverter ? ucnv_getMinCharSize(m_pUConverter) : 0;
  if (!FitsIcuCount(nBytes) || nMinCharSize <= 0) {
    strText.clear();
    return;
  }
  const int32_t nCapacity = static_cast<int32_t>(nBytes / nMinCharSize);
  if (nCapacity <= CWorkBuffer<wchar_t>::kFixed) {
    // Short texts on the stack; nothing needs zero-filling, as the lengths go along.
    wchar_t fixed[CWorkBuffer<wchar_t>::kFixed];
    const int32_t nUnits = ToUnits(m_pUConverter, strBytes, fixed, nCapacity);
    strText.assign(fixed, nUnits > 0 ? static_cast<size_t>(nUnits) : 0);
    return;
  }
  // What strText holds is written over, not cleared first: clearing would
  // cost a pass of zeros over all of it.
  strText.resize(static_cast<size_t>(nCapacity));
  const int32_t nUnits = ToUnits(m_pUConverter, strBytes, &strText[0], nCapacity);
  strText.resize(nUnits > 0 ? static_cast<size_t>(nUnits) : 0);
}
