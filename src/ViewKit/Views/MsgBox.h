#pragma once
// The client's message box: the system box run through the view manager's
// modal machinery, so that it can be ended from outside; always on top,
// with text keys for its texts, an optional word wrap and an optional check
// box (for answers the user asks to be remembered) above its buttons.

#include <windows.h>

#include <string>

#include "Controls/IModalDialog.h"
#include "ViewKit/Views/MessageBoxTypes.h"

class CWnd;
class CButton;

namespace VRQ {
namespace UI {

class MsgBox : public IModalDialog {
 public:
  enum { CHECKBOX_ID = 500 };

  MsgBox(CWnd* parent, const std::wstring& text, const std::wstring& title, int type, int icon, bool showCheckBox,
         const std::wstring& checkBoxText, bool checkBoxValue, unsigned int wordWrapWidth);
  ~MsgBox() override;
  MsgBox(const MsgBox&) = delete;
  MsgBox& operator=(const MsgBox&) = delete;

  MessageBoxResult show();
  static MessageBoxResult show(CWnd* parent, const std::wstring& text, const std::wstring& title, int type, int icon,
                               bool showCheckBox, const std::wstring& checkBoxText, bool checkBoxValue,
                               unsigned int wordWrapWidth);
  int showModal() override;
  void endDialog(int result) override;
  MessageBoxResult getLastResult() const { return lastResult_; }
  // The box's window while it is up, else null.
  HWND getSafeHwnd() const { return box_; }
  bool getCheckBoxValue() const { return params_.checkBoxValue; }

  // ---- The pieces of show, for their tests ----
  // The system style of a type and an icon code.
  static UINT styleFor(int type, int icon);
  // The result code of a system answer (0: the call failed, -1).
  static int resultFor(int systemAnswer);
  // How many spaces widen the text so that the check box fits under it.
  static int paddingSpaces(int spaceWidth, int referenceLineWidth, int checkBoxTextWidth);
  // The shortest line of a text (the first of equals); the text itself without line breaks.
  static std::wstring shortestLine(const std::wstring& text);
  // The check box's rectangle in the box's client area.
  static RECT checkBoxRect(int textLeft, int buttonTop, int textWidth, int textHeight);

 private:
  static LRESULT CALLBACK cbtHook(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK checkBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void onInitDialog(HWND box);
  void onCheckBoxClicked();
  std::wstring widenedText(const std::wstring& text);

  MessageBoxParams params_;
  CWnd* parent_;
  bool ended_;
  int endResult_;
  MessageBoxResult lastResult_;
  int buttonTop_;
  int textLeft_;
  HWND box_;
  HWND checkBox_;
  HHOOK hook_;
  WNDPROC boxProc_;
};

}  // namespace UI
}  // namespace VRQ
