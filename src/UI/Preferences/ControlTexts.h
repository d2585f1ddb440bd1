#pragma once
// The texts the pages read back from their controls.

#include <afxwin.h>

#include "Controls/WindowText.h"

#include <string>

namespace VRQ {
namespace UI {

// The text of a combo box's entry; empty for no entry (-1).
inline std::wstring comboItemText(const CComboBox& list, int index) {
  if (index < 0) return std::wstring();
  const int length = list.GetLBTextLen(index);
  if (length <= 0) return std::wstring();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  list.GetLBText(index, &text[0]);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace UI
}  // namespace VRQ
