#include "MessageBoxRecorder.h"

#include <cstdio>

#include "Afx.h"

namespace kxtest {

namespace {

// Each << to an AssertionResult formats on a stream of its own: a std::hex
// would not reach the next value.
std::string Hex(UINT value) {
  char sz[16];
  snprintf(sz, sizeof sz, "0x%X", value);
  return sz;
}

::testing::AssertionResult NotOne(const std::vector<MessageBoxCall>& calls) {
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  result << calls.size() << " boxes instead of one";
  for (const MessageBoxCall& call : calls)
    result << "\n  " << ::testing::PrintToString(call.text) << ", type " << Hex(call.type);
  return result;
}

}  // namespace

MessageBoxRecorder::MessageBoxRecorder() {
  AfxSetMessageBoxHook([this](LPCWSTR text, UINT type) {
    calls.push_back({text, type});
    if (onBox) onBox(calls.back());
    return IDOK;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() { AfxSetMessageBoxHook(nullptr); }

::testing::AssertionResult MessageBoxRecorder::ShowedOne(const std::wstring& text,
                                                         UINT type) const {
  if (calls.size() != 1) return NotOne(calls);
  const MessageBoxCall& call = calls[0];
  if (call.text != text)
    return ::testing::AssertionFailure() << "the box says " << ::testing::PrintToString(call.text)
                                         << ", not " << ::testing::PrintToString(text);
  if (call.type != type)
    return ::testing::AssertionFailure()
           << "the box's type is " << Hex(call.type) << ", not " << Hex(type);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MessageBoxRecorder::ShowedOneNaming(const std::wstring& fragment,
                                                               UINT icon) const {
  if (calls.size() != 1) return NotOne(calls);
  const MessageBoxCall& call = calls[0];
  if (call.text.find(fragment) == std::wstring::npos)
    return ::testing::AssertionFailure() << "the box says " << ::testing::PrintToString(call.text)
                                         << ", without " << ::testing::PrintToString(fragment);
  if ((call.type & MB_ICONMASK) != icon)
    return ::testing::AssertionFailure()
           << "the box's icon is " << Hex(call.type & MB_ICONMASK) << ", not " << Hex(icon);
  return ::testing::AssertionSuccess();
}

}  // namespace kxtest
