#include "ViewKit/Views/MsgBox.h"

#include <afxwin.h>
#include <mfc/MessageBox.h>
#include <vrqmisc/WordWrap.h>
#include <win/hooks.h>
#include <win/modal.h>

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"

namespace VRQ {
namespace UI {

namespace {

const int kCheckMarkWidth = 15;
const int kMaxCheckBoxTextHeight = 15;
const int kCheckBoxExtra = 4;
const int kExtraSpaces = 4;
// The margins of the system box: its text starts this far in (past its
// icon, when it has one), and its buttons (23 pixels high) end this far
// above the bottom of its client area.
const int kBoxMargin = 12;
// The check box ends where the box's body does: a margin above the strip
// of buttons, which begins a margin above the buttons.
const int kCheckBoxGap = 2 * kBoxMargin;
const int kBoxIconSize = 32;
const int kBoxButtonHeight = 23;

// The box being shown on this thread, for the creation hook.
thread_local MsgBox* t_showing = nullptr;

using VRQ::Data::text;

SIZE measure(HDC dc, const std::wstring& s) {
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
  return size;
}

}  // namespace

MsgBox::MsgBox(CWnd* parent, const std::wstring& text, const std::wstring& title, int type, int icon,
               bool showCheckBox, const std::wstring& checkBoxText, bool checkBoxValue, unsigned int wordWrapWidth)
    : parent_(parent),
      ended_(false),
      endResult_(-1),
      buttonTop_(0),
      textLeft_(0),
      box_(nullptr),
      checkBox_(nullptr),
      hook_(nullptr),
      boxProc_(nullptr) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << parent << " text=" << text << " title=" << title << " type=" << type
                                    << " icon=" << icon << " showCheckBox=" << showCheckBox
                                    << " checkBoxText=" << checkBoxText << " checkBoxValue=" << checkBoxValue
                                    << " wordWrapWidth=" << wordWrapWidth);
  params_.text = text;
  params_.title = title;
  params_.type = type;
  params_.icon = icon;
  params_.showCheckBox = showCheckBox;
  params_.checkBoxText = checkBoxText;
  params_.checkBoxValue = checkBoxValue;
  params_.wordWrapWidth = wordWrapWidth;
}

MsgBox::~MsgBox() {
  if (hook_) ::UnhookWindowsHookEx(hook_);
}

MessageBoxResult MsgBox::show(CWnd* parent, const std::wstring& text, const std::wstring& title, int type, int icon,
                              bool showCheckBox, const std::wstring& checkBoxText, bool checkBoxValue,
                              unsigned int wordWrapWidth) {
  MsgBox box(parent, text, title, type, icon, showCheckBox, checkBoxText, checkBoxValue, wordWrapWidth);
  return box.show();
}

UINT MsgBox::styleFor(int type, int icon) {
  UINT style = 0;
  switch (type) {
    case 1: style = MB_OKCANCEL; break;
    case 2: style = MB_YESNO; break;
    case 4: style = MB_YESNO | MB_DEFBUTTON2; break;
    case 3: style = MB_ABORTRETRYIGNORE; break;
    default: style = MB_OK; break;
  }
  switch (icon) {
    case 0: style |= MB_ICONEXCLAMATION; break;
    case 1: style |= MB_ICONASTERISK; break;
    case 2: style |= MB_ICONQUESTION; break;
    case 3: style |= MB_ICONHAND; break;
    default: break;
  }
  return style;
}

int MsgBox::resultFor(int systemAnswer) {
  switch (systemAnswer) {
    case 0: return -1;
    case IDOK: return 0;
    case IDCANCEL: return 1;
    case IDYES: return 2;
    case IDNO: return 3;
    case IDABORT: return 4;
    case IDRETRY: return 5;
    case IDIGNORE: return 6;
    default: return 1;
  }
}

int MsgBox::paddingSpaces(int spaceWidth, int referenceLineWidth, int checkBoxTextWidth) {
  if (spaceWidth <= 0) return 0;
  return (checkBoxTextWidth - referenceLineWidth + kCheckMarkWidth) / spaceWidth + kExtraSpaces;
}

std::wstring MsgBox::shortestLine(const std::wstring& text) {
  if (text.find(L'\n') == std::wstring::npos) return text;
  const std::vector<std::wstring> lines = tokenizeString(text, L"\n");
  std::wstring reference = text;
  for (const std::wstring& line : lines)
    if (line.size() < reference.size()) reference = line;
  return reference;
}

RECT MsgBox::checkBoxRect(int textLeft, int buttonTop, int textWidth, int textHeight) {
  RECT r;
  r.left = textLeft;
  r.right = textLeft + textWidth + kCheckMarkWidth + kCheckBoxExtra;
  r.bottom = buttonTop - kCheckBoxGap;
  r.top = r.bottom - (std::min(textHeight, kMaxCheckBoxTextHeight) + kCheckBoxExtra);
  return r;
}

std::wstring MsgBox::widenedText(const std::wstring& boxText) {
  const std::wstring checkText = text(params_.checkBoxText);
  const std::wstring reference = shortestLine(boxText);
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  const int spaceWidth = measure(dc, L" ").cx;
  const int referenceWidth = measure(dc, reference).cx;
  const int checkWidth = measure(dc, checkText).cx;
  ::SelectObject(dc, oldFont);
  ::ReleaseDC(nullptr, dc);
  std::wstring widened = boxText;
  const int count = paddingSpaces(spaceWidth, referenceWidth, checkWidth);
  if (count > 0) widened.append(static_cast<std::size_t>(count), L' ');
  widened += L"\n\n\n";
  return widened;
}

MessageBoxResult MsgBox::show() {
  VRQ_TRACE_FUNCTION();
  lastResult_ = MessageBoxResult();
  ended_ = false;
  endResult_ = -1;
  // Always on top, as every question of the client.
  const UINT style = styleFor(params_.type, params_.icon) | MB_TOPMOST;
  std::wstring boxText = text(params_.text);
  if (params_.wordWrapWidth != 0) boxText = wordWrapString(boxText, params_.wordWrapWidth);
  if (params_.showCheckBox) boxText = widenedText(boxText);
  // Takes the box over when the system activates it (it is shown then).
  MsgBox* outer = t_showing;
  t_showing = this;
  hook_ = ::SetWindowsHookExW(WH_CBT, &MsgBox::cbtHook, nullptr, ::GetCurrentThreadId());
  const std::wstring caption = text(params_.title);
  const int answer = ::MessageBoxW(parent_ ? parent_->GetSafeHwnd() : nullptr, boxText.c_str(), caption.c_str(), style);
  if (hook_) ::UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  t_showing = outer;
  box_ = nullptr;
  checkBox_ = nullptr;
  lastResult_.checkBoxValue = params_.checkBoxValue;
  lastResult_.result = ended_ ? endResult_ : resultFor(answer);
  return lastResult_;
}

LRESULT CALLBACK MsgBox::cbtHook(int code, WPARAM wParam, LPARAM lParam) {
  MsgBox* self = t_showing;
  if (self && code == HCBT_ACTIVATE && !self->box_) {
    HWND window = reinterpret_cast<HWND>(wParam);
    // Only the box itself: its modal loop runs on that window.
    win::ModalLoop* loop = win::ModalLoop::innermost();
    if (loop && loop->kind() == win::ModalKind::MessageBox && loop->window() == window) {
      HHOOK hook = self->hook_;
      ::UnhookWindowsHookEx(hook);
      self->hook_ = nullptr;
      self->onInitDialog(window);
      return 0;
    }
  }
  return ::CallNextHookEx(self ? self->hook_ : nullptr, code, wParam, lParam);
}

void MsgBox::onInitDialog(HWND box) {
  box_ = box;
  if (ended_) {
    // Ended before it came up.
    if (win::ModalLoop* loop = win::ModalLoop::innermost()) loop->end(endResult_);
    return;
  }
  if (!params_.showCheckBox) return;
  RECT client;
  ::GetClientRect(box, &client);
  const bool hasIcon = (styleFor(params_.type, params_.icon) & MB_ICONMASK) != 0;
  textLeft_ = hasIcon ? kBoxMargin + kBoxIconSize + kBoxMargin : kBoxMargin;
  buttonTop_ = client.bottom - kBoxMargin - kBoxButtonHeight;
  const std::wstring checkText = text(params_.checkBoxText);
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(box, WM_GETFONT, 0, 0));
  if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  HDC dc = ::GetDC(box);
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  const SIZE size = measure(dc, checkText);
  ::SelectObject(dc, oldFont);
  ::ReleaseDC(box, dc);
  const RECT r = checkBoxRect(textLeft_, buttonTop_, size.cx, size.cy);
  checkBox_ = ::CreateWindowExW(0, L"BUTTON", checkText.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, box,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(CHECKBOX_ID)), nullptr, nullptr);
  if (!checkBox_) return;
  ::SendMessageW(checkBox_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ::SendMessageW(checkBox_, BM_SETCHECK, params_.checkBoxValue ? BST_CHECKED : BST_UNCHECKED, 0);
  // The box's own procedure knows nothing of the check box: its clicks come here first.
  ::SetPropW(box, L"VRQ.MsgBox", reinterpret_cast<HANDLE>(this));
  boxProc_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(box, GWLP_WNDPROC,
                                                           reinterpret_cast<LONG_PTR>(&MsgBox::checkBoxProc)));
}

LRESULT CALLBACK MsgBox::checkBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MsgBox* self = reinterpret_cast<MsgBox*>(::GetPropW(hwnd, L"VRQ.MsgBox"));
  if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  WNDPROC next = self->boxProc_;
  if (msg == WM_COMMAND && LOWORD(wParam) == CHECKBOX_ID && HIWORD(wParam) == BN_CLICKED) {
    self->onCheckBoxClicked();
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
    ::RemovePropW(hwnd, L"VRQ.MsgBox");
  }
  return ::CallWindowProcW(next, hwnd, msg, wParam, lParam);
}

void MsgBox::onCheckBoxClicked() {
  params_.checkBoxValue = !params_.checkBoxValue;
  if (checkBox_) ::SendMessageW(checkBox_, BM_SETCHECK, params_.checkBoxValue ? BST_CHECKED : BST_UNCHECKED, 0);
  // The box's buttons answer the keys the box itself is given: a click
  // leaves the keyboard on the check box, where Return and Tab would reach
  // none of them.
  if (box_ && ::GetFocus() != box_) ::SetFocus(box_);
}

void MsgBox::endDialog(int result) {
  VRQ_TRACE_FUNCTION_ARGS("result=" << result);
  endResult_ = result;
  ended_ = true;
  for (win::ModalLoop* loop = win::ModalLoop::innermost(); loop && box_; loop = loop->outer()) {
    if (loop->window() == box_) {
      loop->end(result);
      return;
    }
  }
}

int MsgBox::showModal() { return show().result; }

}  // namespace UI
}  // namespace VRQ
