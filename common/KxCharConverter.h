#pragma once
// Conversion between UTF-16 text and the bytes of a Windows code page, over
// ICU. Any failure gives an empty result.

#include <string>

// ICU's converter type, declared as ICU does, to keep ICU out of this header.
struct UConverter;

// The code page and the ICU converter name made from it.
class CKxBaseCharConverter {
 public:
  CKxBaseCharConverter() : m_nCodePage(0) {}
  virtual ~CKxBaseCharConverter() {}

  // "windows-<code page>", in plain decimal digits whatever the global
  // locale; the empty name, which ICU takes for its default converter, for
  // code page 0.
  std::string BuildConverterName(unsigned int nCodePage) const;

 protected:
  int m_nCodePage;
  std::string m_strConverterName;
};

// Holds the ICU converter of one code page. Both directions stop at the
// first NUL of their input; characters and byte sequences the code page lacks
// get ICU's default substitution.
class CKxCharConverter : public CKxBaseCharConverter {
 public:
  CKxCharConverter() : m_pUConverter(nullptr) {}
  ~CKxCharConverter() override { Release(); }

  // The object owns its ICU converter.
  CKxCharConverter(const CKxCharConverter&) = delete;
  CKxCharConverter& operator=(const CKxCharConverter&) = delete;

  // Closes the current converter and opens the one of nCodePage. When ICU does
  // not know it the object has no converter, and converts nothing.
  void SetCodePage(int nCodePage);

  std::string ToMultiByte(const std::wstring& strText);
  std::wstring ToWide(const std::string& strBytes);
  // ToWide into strText, whose storage it reuses where it is large enough.
  void ToWide(const std::string& strBytes, std::wstring& strText);

 private:
  // Closes the ICU converter, if any.
  void Release();

  UConverter* m_pUConverter;
};
