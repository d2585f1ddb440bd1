#pragma once
// The message box's parameters and answer.

#include <string>

namespace VRQ {

// The box's buttons (MessageBoxParams::type).
constexpr int kOk = 0;
constexpr int kOkCancel = 1;
constexpr int kYesNo = 2;
// Yes and No with No the default.
constexpr int kYesNoDefaultNo = 4;

// The box's icons (MessageBoxParams::icon, and the icon of an info box).
constexpr int kWarningIcon = 0;
constexpr int kInformationIcon = 1;
constexpr int kQuestionIcon = 2;
constexpr int kErrorIcon = 3;

// The answers (MessageBoxResult::result).
constexpr int kAnswerOk = 0;
constexpr int kAnswerYes = 2;

struct MessageBoxParams {
  // Text, title and check-box text are text keys or literal texts.
  std::wstring text;
  std::wstring title;
  // 0 OK, 1 OK and Cancel, 2 Yes and No, 3 Abort, Retry and Ignore, 4 Yes
  // and No with No the default (Enter answers No).
  int type = 0;
  // 0 warning, 1 information, 2 question, 3 error; others: none.
  int icon = 0;
  bool showCheckBox = false;
  std::wstring checkBoxText;
  bool checkBoxValue = false;
  // 0: no wrapping.
  unsigned int wordWrapWidth = 0;
};

struct MessageBoxResult {
  // 0 OK, 1 Cancel, 2 Yes, 3 No, 4 Abort, 5 Retry, 6 Ignore, -1 no answer.
  int result = -1;
  bool checkBoxValue = false;
};

}  // namespace VRQ
