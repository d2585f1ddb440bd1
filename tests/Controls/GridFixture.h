#pragma once
// A shown grid of three columns (60, 70 and 80 pixels, titled "First",
// "Second" and "Third" from a string table) in a test parent that counts
// what the grid reports, with helpers to fill it and read it back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinTestParent.h"
#include "Controls/SkinGrid.h"
#include "support/ScratchFolder.h"

namespace VRQTest {

class GridFixture : public ::testing::Test {
 public:
  class Parent : public ComponentParent {
   public:
    explicit Parent(int width = 400, int height = 300) : ComponentParent(width, height) {}
    int noSelection = 0;
    int doubleClicks = 0;
    std::vector<int> columnClicks;

   protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg LRESULT OnNoSelection(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
  };

  void SetUp() override;

  // Sets the texts of the first cells of a new last row.
  VRQ::UI::SkinGrid::Item* addRow(const std::vector<std::wstring>& cells);
  // The texts of column 0, row by row, separated by blanks.
  std::wstring texts() const;
  std::vector<int> selectedRows() const;
  // Clicks the middle of header item `item` and pumps.
  void clickHeader(int item);
  int headerFormat(int item);
  // Sends the header's notification to the grid as the header does; the
  // grid's answer.
  LRESULT sendHeaderNotify(UINT code, int item);
  COLORREF pixel(int x, int y);

  ScratchFolder scratch;
  Parent parent;
  VRQ::UI::SkinGrid grid;

 private:
  int headerClicks_ = 0;
};

}  // namespace VRQTest
