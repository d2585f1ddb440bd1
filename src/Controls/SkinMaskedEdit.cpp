#include "Controls/SkinMaskedEdit.h"

#include <algorithm>
#include <cwctype>

#include "Misc/DbgMsg.h"
#include "Controls/WindowText.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SkinMaskedEdit, SkinEdit)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_MESSAGE(WM_PASTE, &SkinMaskedEdit::onPaste)
  ON_MESSAGE(WM_SETTEXT, &SkinMaskedEdit::onSetText)
END_MESSAGE_MAP()

SkinMaskedEdit::SkinMaskedEdit() = default;

SkinMaskedEdit::~SkinMaskedEdit() = default;

void SkinMaskedEdit::setMaskString(const std::wstring& mask) {
  VRQ_TRACE_FUNCTION_ARGS("mask=" << mask);
  mask_.clear();
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const wchar_t c = mask[i];
    MaskType type = Literal;
    switch (c) {
      case L'#': type = Digit; break;
      case L'A': type = Letter; break;
      case L'@': type = Alphanumeric; break;
      case L'&': type = HexDigit; break;
      case L'>': type = UpperLetter; break;
      case L'<': type = LowerLetter; break;
      case L'%': type = Printable; break;
      case L'\\':
        if (i + 1 == mask.size()) {
          VRQ_TRACE_ERROR("Invalid SkinMaskedEdit mask");
          continue;
        }
        mask_.push_back(MaskElement{Literal, mask[++i]});
        continue;
      default:
        break;
    }
    mask_.push_back(MaskElement{type, type == Literal ? c : L' '});
  }
  if (m_hWnd != nullptr) SetWindowText(applyMask(windowText()).c_str());
}

std::wstring SkinMaskedEdit::getRawText() { return stripLiterals(windowText()); }

void SkinMaskedEdit::setRawText(const std::wstring& rawText) { SetWindowText(formatRawText(rawText).c_str()); }

bool SkinMaskedEdit::accepts(const MaskElement& element, wchar_t c) {
  switch (element.type) {
    case Digit: return std::iswdigit(static_cast<wint_t>(c)) != 0;
    case Letter:
    case UpperLetter:
    case LowerLetter: return std::iswalpha(static_cast<wint_t>(c)) != 0;
    case Alphanumeric: return std::iswalnum(static_cast<wint_t>(c)) != 0;
    case HexDigit:
      return std::iswdigit(static_cast<wint_t>(c)) != 0 || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f');
    case Printable: return (c >= 32 && c <= 126) || (c >= 128 && c <= 255);
    case Literal: return c == element.literal;
  }
  return false;
}

wchar_t SkinMaskedEdit::convert(const MaskElement& element, wchar_t c) {
  if (element.type == Literal || !accepts(element, c)) return L' ';
  switch (element.type) {
    case HexDigit:
    case UpperLetter: return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    case LowerLetter: return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    default: return c;
  }
}

std::wstring SkinMaskedEdit::applyMask(const std::wstring& text) const {
  std::wstring result;
  result.reserve(mask_.size());
  for (std::size_t i = 0; i < mask_.size(); ++i) {
    result += i < text.size() && accepts(mask_[i], text[i]) ? text[i] : mask_[i].literal;
  }
  return result;
}

std::wstring SkinMaskedEdit::formatRawText(const std::wstring& raw) const {
  std::wstring result;
  result.reserve(mask_.size());
  std::size_t next = 0;
  for (const MaskElement& element : mask_) {
    if (element.type == Literal) {
      result += element.literal;
    } else if (next < raw.size()) {
      const wchar_t c = raw[next++];
      result += accepts(element, c) ? c : L' ';
    } else {
      result += L' ';
    }
  }
  return result;
}

std::wstring SkinMaskedEdit::stripLiterals(const std::wstring& text) const {
  std::wstring raw;
  for (std::size_t i = 0; i < mask_.size() && i < text.size(); ++i) {
    if (mask_[i].type != Literal) raw += text[i];
  }
  return raw;
}

int SkinMaskedEdit::countMaskedPositions(int n) const {
  if (n <= 0) return 0;
  const std::size_t limit = std::min(static_cast<std::size_t>(n), mask_.size());
  int count = 0;
  for (std::size_t i = 0; i < limit; ++i) {
    if (mask_[i].type != Literal) ++count;
  }
  return count;
}

std::wstring SkinMaskedEdit::windowText() const {
  return windowTextOf(*this);
}

void SkinMaskedEdit::placeCaret(int position) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(position), position);
  SendMessage(EM_SCROLLCARET);
}

void SkinMaskedEdit::showText(const std::wstring& text, int caret) {
  SetWindowText(text.c_str());
  SendMessage(EM_SETMODIFY, TRUE);
  placeCaret(caret);
}

void SkinMaskedEdit::insertChar(wchar_t c) {
  int start = 0, end = 0;
  GetSel(start, end);
  std::wstring raw = stripLiterals(windowText());
  const std::size_t index = static_cast<std::size_t>(countMaskedPositions(start));
  if (index > raw.size()) return;
  raw.insert(index, 1, c);
  int caret = static_cast<int>(mask_.size());
  for (std::size_t i = static_cast<std::size_t>(start) + 1; i < mask_.size(); ++i) {
    if (mask_[i].type != Literal) {
      caret = static_cast<int>(i);
      break;
    }
  }
  showText(formatRawText(raw), caret);
}

void SkinMaskedEdit::deleteRange(int start, int end) {
  const int a = countMaskedPositions(start);
  const int b = countMaskedPositions(end);
  if (a == b) {
    placeCaret(start);
    return;
  }
  std::wstring raw = stripLiterals(windowText());
  if (static_cast<std::size_t>(a) > raw.size()) return;
  raw.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
  showText(formatRawText(raw), start);
}

void SkinMaskedEdit::deleteAtCaret() {
  int start = 0, end = 0;
  GetSel(start, end);
  deleteRange(start, start + 1);
}

void SkinMaskedEdit::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar != VK_DELETE) {
    Default();
    return;
  }
  int start = 0, end = 0;
  GetSel(start, end);
  if (start == end) {
    deleteAtCaret();
  } else {
    deleteRange(start, end);
  }
}

void SkinMaskedEdit::OnChar(UINT nChar, UINT, UINT) {
  int start = 0, end = 0;
  GetSel(start, end);
  const wchar_t c = static_cast<wchar_t>(nChar);
  if (c >= 32) {
    if (start != end) deleteRange(start, end);
    if (start >= 0 && static_cast<std::size_t>(start) < mask_.size() && accepts(mask_[start], c)) {
      insertChar(convert(mask_[start], c));
    } else {
      MessageBeep(MB_ICONWARNING);
    }
  } else if (c == L'\b') {
    if (start != end) {
      deleteRange(start, end);
      return;
    }
    int i = start - 1;
    const int length = GetWindowTextLength();
    if (i < 0 || i >= length || static_cast<std::size_t>(i) >= mask_.size()) return;
    while (i >= 0 && mask_[i].type == Literal) --i;
    if (i < 0) return;  // only separators before the caret
    deleteRange(i, i + 1);
    placeCaret(i);
  } else {
    Default();
  }
}

LRESULT SkinMaskedEdit::onPaste(WPARAM, LPARAM) {
  std::wstring pasted;
  if (::OpenClipboard(m_hWnd)) {
    if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
      HANDLE data = GetClipboardData(CF_UNICODETEXT);
      const wchar_t* text = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
      if (text != nullptr) {
        pasted = text;
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
  }
  if (pasted.empty()) return 0;
  int start = 0, end = 0;
  GetSel(start, end);
  if (start != end) deleteRange(start, end);
  std::wstring raw = stripLiterals(windowText());
  const std::size_t index = std::min(static_cast<std::size_t>(countMaskedPositions(start)), raw.size());
  raw.insert(index, pasted);
  std::wstring text = formatRawText(raw);
  for (std::size_t i = 0; i < mask_.size(); ++i) {
    if (mask_[i].type != Literal) text[i] = convert(mask_[i], text[i]);
  }
  showText(text, start);
  return 0;
}

LRESULT SkinMaskedEdit::onSetText(WPARAM, LPARAM lParam) {
  if (mask_.empty()) return Default();
  if (inSetText_) {
    const LRESULT result = Default();
    notifyParent(EN_UPDATE);
    notifyParent(EN_CHANGE);
    return result;
  }
  const wchar_t* text = reinterpret_cast<const wchar_t*>(lParam);
  inSetText_ = true;
  SetWindowText(applyMask(text != nullptr ? text : L"").c_str());
  inSetText_ = false;
  return TRUE;
}

bool SkinMaskedEdit::notifyParent(UINT code) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return false;
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
  return true;
}

}  // namespace UI
}  // namespace VRQ
