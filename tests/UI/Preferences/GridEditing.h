#pragma once
// Typing into a cell of an editable grid as a user does: the cell's editor,
// the text, Enter (which the editor takes before the key is dispatched).

#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "Controls/SkinGridEdit.h"
#include "support/MessagePump.h"
#include "support/PreTranslatedKeys.h"
#include "support/UiInput.h"

namespace prefspagetest {

inline void typeIntoCell(VRQ::UI::SkinGridEdit& grid, int row, int column, const std::wstring& text) {
  grid.startCellEditing(row, column);
  ASSERT_NE(nullptr, grid.getEditField());
  grid.getEditField()->SetWindowText(text.c_str());
  VRQTest::pressPreTranslated(VK_RETURN);
}

inline std::wstring cellText(const VRQ::UI::SkinGridEdit& grid, int row, int column) {
  std::wstring text;
  grid.getCellContent(row, column, text);
  return text;
}

}  // namespace prefspagetest
