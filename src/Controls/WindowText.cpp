/*
 * Reads texts of windows and list entries by asking for the length, filling a buffer one character
 * larger for the closing null, and cutting the result to the count really copied.
 */
#include "Controls/WindowText.h"

#include <afxwin.h>

#include <vector>

#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace UI {

std::wstring windowTextOf(HWND window) {
  // Controls not created yet read as empty rather than asking a window that is not there.
  if (window == nullptr) return std::wstring();
  // For "Open" the buffer has 5 characters, the call returns 4 and the null is cut off. The
  // reported length may exceed the real one, so the second count decides.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

std::wstring windowTextOf(const CWnd& window) { return windowTextOf(window.GetSafeHwnd()); }

SelfCleanWString secretWindowTextOf(const CWnd& window) {
  if (window.GetSafeHwnd() == nullptr) return SelfCleanWString();
  const int length = window.GetWindowTextLength();
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
  const int read = window.GetWindowText(buffer.data(), length + 1);
  SelfCleanWString secret(buffer.data(), static_cast<std::size_t>(read > 0 ? read : 0));
  // Wiped before the vector frees its memory, and only once secret has been built from it.
  secureWipe(buffer.data(), buffer.size() * sizeof(wchar_t));
  return secret;
}

namespace {

// Lists and combo boxes answer a text's length and copy it the same way.
template <class List, int (List::*Length)(int) const, int (List::*Copy)(int, LPWSTR) const>
std::wstring entryText(const List& list, int index) {
  if (index < 0) return std::wstring();
  const int length = (list.*Length)(index);
  // An error answer (-1) and an empty entry both end here.
  if (length <= 0) return std::wstring();
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  // The copy call is given no buffer size, so the room must come from the length asked just
  // before.
  const int copied = (list.*Copy)(index, &text[0]);
  text.resize(static_cast<std::size_t>(copied > 0 && copied <= length ? copied : 0));
  return text;
}

}  // namespace

std::wstring listItemText(const CListBox& list, int index) {
  return entryText<CListBox, &CListBox::GetTextLen, &CListBox::GetText>(list, index);
}

std::wstring comboItemText(const CComboBox& list, int index) {
  return entryText<CComboBox, &CComboBox::GetLBTextLen, &CComboBox::GetLBText>(list, index);
}

}  // namespace UI
}  // namespace VRQ
