#pragma once
// The grid with in-place editing of single cells: a double click on a cell
// or F2 opens an edit field over it; Enter, Tab, a click elsewhere close it
// and store its text, Escape closes it and keeps the cell as it was. Given
// characters are stripped from an edited text and some columns accept only
// digits. One row may be shown extra bold as the highlighted row.
//
// Edit columns are logical columns; the editor covers the list-view column
// that shows the cell, and a column the skin does not show is not edited.

#include <memory>
#include <string>
#include <vector>

#include "Controls/SkinGrid.h"

class CEdit;

namespace VRQ {
namespace UI {

class SkinGridEdit : public SkinGrid {
 public:
  enum { EDIT_FIELD_ID = 1000 };

  SkinGridEdit(const std::wstring& charsToStrip, const std::vector<int>& digitOnlyColumns,
               bool allowSubComponents = false, bool adviseNoSelection = false);
  ~SkinGridEdit() override;

  // Ignored when the row or the column is out of range.
  void startCellEditing(int row, int column);
  // Makes the editor in `rect` for the stored row and column.
  void showEditCell(const RECT& rect);
  // Ends the edit when the editor loses the focus.
  void onEditFieldClose();
  void setCellContent(int row, int column, const std::wstring& text);
  bool getCellContent(int row, int column, std::wstring& text) const;
  void highLightRow(Item* item);
  Item* getHighLightRow() const { return highLighted_; }
  bool isModified() const { return modified_; }
  // The open editor, null when no cell is being edited.
  CEdit* getEditField() const { return pCellEdit_.get(); }
  int getEditRow() const { return editRow_; }
  int getEditColumn() const { return editColumn_; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void onCellDbClicked(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT onRefocus(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void destroyEditor();
  // Moves the focus to the grid; the editor's loss of focus ends the edit.
  void closeEditor();

  std::unique_ptr<CEdit> pCellEdit_;
  int editRow_;
  int editColumn_;
  bool modified_;
  Item* highLighted_;
  std::vector<int> digitOnlyColumns_;
  std::wstring charsToStrip_;
  std::wstring savedText_;
  // Escape: the edit ends without storing and without a change.
  bool cancelling_;
  // A refused text's message box is up.
  bool refusing_;
};

}  // namespace UI
}  // namespace VRQ
