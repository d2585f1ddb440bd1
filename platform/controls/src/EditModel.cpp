#include "EditModel.h"

#include "ControlSupport.h"

#include <algorithm>
#include <cwctype>

namespace controls {
namespace detail {

namespace {

bool isBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

}  // namespace

std::wstring EditModel::selectedText() const { return text_.substr(selStart(), selEnd() - selStart()); }

int EditModel::clamp(int pos) const {
  pos = std::max(0, std::min(pos, length()));
  if (pos > 0 && pos < length() && text_[pos - 1] == L'\r' && text_[pos] == L'\n') --pos;
  return pos;
}

void EditModel::setText(const std::wstring& text) {
  text_ = text;
  anchor_ = caret_ = 0;
  hasUndo_ = false;
  lastWasTyping_ = false;
  modified_ = false;
}

void EditModel::setSelection(int anchor, int caret) {
  anchor_ = clamp(anchor);
  caret_ = clamp(caret);
  lastWasTyping_ = false;
}

int EditModel::room() const {
  long long used = static_cast<long long>(length()) - (selEnd() - selStart());
  long long left = static_cast<long long>(limit_) - used;
  if (left <= 0) return 0;
  return left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(left);
}

bool EditModel::replaceSelection(const std::wstring& text, bool canUndo, bool typing) {
  const int start = selStart();
  const int removedLength = selEnd() - start;
  if (removedLength == 0 && text.empty()) return false;
  const std::wstring removed = text_.substr(start, removedLength);
  const bool merge = canUndo && typing && lastWasTyping_ && hasUndo_ && removedLength == 0 &&
                     start == undoPos_ + static_cast<int>(undoInserted_.size());
  text_.replace(start, removedLength, text);
  if (merge) {
    undoInserted_ += text;
  } else if (canUndo) {
    hasUndo_ = true;
    undoPos_ = start;
    undoRemoved_ = removed;
    undoInserted_ = text;
  } else {
    hasUndo_ = false;
  }
  anchor_ = caret_ = start + static_cast<int>(text.size());
  lastWasTyping_ = canUndo && typing;
  modified_ = true;
  return true;
}

bool EditModel::undo() {
  if (!hasUndo_) return false;
  const int pos = std::min(undoPos_, length());
  const int count = std::min(static_cast<int>(undoInserted_.size()), length() - pos);
  text_.replace(pos, count, undoRemoved_);
  std::swap(undoRemoved_, undoInserted_);
  undoPos_ = pos;
  // What came back is selected, so the user sees what the undo did.
  anchor_ = pos;
  caret_ = pos + static_cast<int>(undoInserted_.size());
  lastWasTyping_ = false;
  modified_ = true;
  return true;
}

int EditModel::previous(int pos) const {
  pos = clamp(pos);
  if (pos == 0) return 0;
  if (pos >= 2 && text_[pos - 2] == L'\r' && text_[pos - 1] == L'\n') return pos - 2;
  return pos - 1;
}

int EditModel::next(int pos) const {
  pos = clamp(pos);
  if (pos >= length()) return length();
  if (pos + 1 < length() && text_[pos] == L'\r' && text_[pos + 1] == L'\n') return pos + 2;
  return pos + 1;
}

int EditModel::wordStart(int pos) const {
  pos = clamp(pos);
  if (pos == 0) return 0;
  // A line break just before is a word of its own.
  if (isBreak(text_[pos - 1])) return previous(pos);
  while (pos > 0 && isBlank(text_[pos - 1])) --pos;
  while (pos > 0 && !isBlank(text_[pos - 1]) && !isBreak(text_[pos - 1])) --pos;
  return pos;
}

int EditModel::nextWordStart(int pos) const {
  pos = clamp(pos);
  const int n = length();
  if (pos >= n) return n;
  if (isBreak(text_[pos])) return next(pos);
  while (pos < n && !isBlank(text_[pos]) && !isBreak(text_[pos])) ++pos;
  while (pos < n && isBlank(text_[pos])) ++pos;
  return pos;
}

void EditModel::wordAt(int pos, int& start, int& end) const {
  pos = clamp(pos);
  const int n = length();
  if (pos >= n || isBreak(text_[pos])) {
    // Past the end of a line: the word that ends there.
    end = pos;
    start = (pos > 0 && !isBreak(text_[pos - 1])) ? wordStart(pos) : pos;
    return;
  }
  start = pos;
  if (isBlank(text_[pos])) {
    // Blanks belong to the word before them.
    while (start > 0 && isBlank(text_[start - 1])) --start;
    while (start > 0 && !isBlank(text_[start - 1]) && !isBreak(text_[start - 1])) --start;
  } else {
    while (start > 0 && !isBlank(text_[start - 1]) && !isBreak(text_[start - 1])) --start;
  }
  end = nextWordStart(start);
}

std::wstring filterInput(const std::wstring& text, DWORD style, bool& refused) {
  refused = false;
  std::wstring out;
  out.reserve(text.size());
  const bool multiLine = (style & ES_MULTILINE) != 0;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (isBreak(c)) {
      if (!multiLine) break;
      // "\r\n", a lone "\r" and a lone "\n" each make one line break.
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      out += L"\r\n";
      continue;
    }
    if ((style & ES_NUMBER) && !(c >= L'0' && c <= L'9')) {
      refused = true;
      return std::wstring();
    }
    if (style & ES_UPPERCASE) c = static_cast<wchar_t>(std::towupper(c));
    if (style & ES_LOWERCASE) c = static_cast<wchar_t>(std::towlower(c));
    out += c;
  }
  return out;
}

}  // namespace detail
}  // namespace controls
