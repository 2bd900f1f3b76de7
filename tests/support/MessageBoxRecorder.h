#pragma once
// The message boxes that the code under test shows, answered and recorded
// instead of shown.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kxtest {

struct MessageBoxCall {
  std::wstring text;
  UINT type;
};

// Answers every AfxMessageBox with IDOK and records it while the object
// lives; onBox, when set, runs at the moment the box would show.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // Exactly one box since the record began or was cleared, with the text and
  // the type (icon and buttons).
  ::testing::AssertionResult ShowedOne(const std::wstring& text, UINT type) const;
  // Exactly one box with the icon whose text names the fragment: for the
  // error boxes whose text the system words.
  ::testing::AssertionResult ShowedOneNaming(const std::wstring& fragment, UINT icon) const;

  std::vector<MessageBoxCall> calls;
  std::function<void(const MessageBoxCall&)> onBox;
};

}  // namespace kxtest
