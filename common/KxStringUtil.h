#pragma once
// Free helpers over wide text: formatting into fixed buffers, trimming,
// cutting and replacing. Lengths, positions and capacities count wide
// characters.

#include <cstddef>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Formatting
//
// Both functions format with a copy of the format in which every "%s" has
// become "%ls" and then every "%c" "%lc", so that plain string and character
// conversions always take wide values whichever printf the run-time brings.
// The replacement is textual: "%%s" becomes "%%ls" as well.
// ---------------------------------------------------------------------------

// Formats into pszBuffer, which holds nCapacity wide characters including the
// terminator. Gives the number of characters written without the terminator,
// or -1: for a null buffer or format (nothing written), and when the text and
// its terminator do not both fit or formatting fails (the buffer then holds
// the empty string).
int FormatString(wchar_t* pszBuffer, size_t nCapacity, const wchar_t* pszFormat, ...);

// The number of characters FormatString writes for the same format and values,
// terminator not counted; -1 when formatting fails.
int FormatLength(const wchar_t* pszFormat, ...);

// ---------------------------------------------------------------------------
// Trimming. The blanks of TrimLeft and TrimRight are space and TAB only.
// ---------------------------------------------------------------------------

void TrimLeft(std::wstring& s);
void TrimRight(std::wstring& s);
// Strips from the end of s every character that is in strSet.
void TrimRightOf(std::wstring& s, const std::wstring& strSet);

// ---------------------------------------------------------------------------
// Cutting
// ---------------------------------------------------------------------------

// The first n characters of s, or all of s when it is shorter.
std::wstring Left(const std::wstring& s, const size_t& n);
// The characters of s from position n to the end. n must lie in
// [0, s.length()]: otherwise std::out_of_range, as std::wstring::substr.
std::wstring Mid(const std::wstring& s, const int& n);

// ---------------------------------------------------------------------------
// Replacing
// ---------------------------------------------------------------------------

// Replaces every occurrence of strFind, leftmost first and never searching
// text that a replacement put in; gives the number of replacements. An empty
// strFind changes nothing.
uint32_t ReplaceAll(std::wstring& s, const std::wstring& strFind, const std::wstring& strReplace);
// Makes every ch in s a space; gives the number of characters that matched.
uint32_t ReplaceCharWithSpace(std::wstring& s, wchar_t ch);
