#pragma once
// Typing into a cell of an editable grid as a user does: the cell's editor,
// the text, Enter (which the editor takes before the key is dispatched).

#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "Controls/SkinGridEdit.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace prefspagetest {

inline void typeIntoCell(VRQ::UI::SkinGridEdit& grid, int row, int column, const std::wstring& text) {
  grid.startCellEditing(row, column);
  ASSERT_NE(nullptr, grid.getEditField());
  grid.getEditField()->SetWindowText(text.c_str());
  VRQTest::pressKey(VK_RETURN);
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (AfxPreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  VRQTest::pumpUntilIdle();
}

inline std::wstring cellText(const VRQ::UI::SkinGridEdit& grid, int row, int column) {
  std::wstring text;
  grid.getCellContent(row, column, text);
  return text;
}

}  // namespace prefspagetest
