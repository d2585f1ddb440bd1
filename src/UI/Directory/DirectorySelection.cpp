/*
 * Translates between the selection of the two directory controls and nicknames, and decides which
 * menu may open. Rows and cards are both reduced to nickname lists, so the view can look contacts
 * up the same way for either. The list-box adapter at the end gives the card merge plain item
 * operations on the box.
 */
#include "UI/Directory/DirectorySelection.h"

#include "Controls/SkinGrid.h"
#include "Controls/SkinListBox.h"
#include "Controls/WindowText.h"
#include "UI/Directory/DirectoryRows.h"

namespace VRQ {
namespace UI {

std::vector<std::wstring> selectedRowNicknames(const SkinGrid& rows) {
  std::vector<std::wstring> nicknames;
  for (SkinGrid::Item* row : rows.getSelectedItems()) nicknames.push_back(row->getSubItem(DirColNickname)->text());
  return nicknames;
}

std::vector<std::wstring> selectedCardNicknames(SkinListBox& cards) {
  int count = 0;
  // A list box answers GetSelCount with LB_ERR unless it allows multiple selection, so a
  // single-selection box is asked for its current item instead.
  if (cards.isMultiSelect())
    count = cards.GetSelCount();
  else
    count = cards.GetCurSel() != LB_ERR ? 1 : 0;
  std::vector<std::wstring> nicknames;
  // Also catches a negative error result before it is used as a vector size.
  if (count <= 0) return nicknames;
  std::vector<int> indexes(static_cast<size_t>(count));
  const int found = cards.getSelectedItems(count, indexes.data());
  for (int i = 0; i < found; ++i) {
    ListBoxCardItems items(cards);
    nicknames.push_back(items.cardNickname(indexes[static_cast<size_t>(i)]));
  }
  return nicknames;
}

void clearDirectorySelection(SkinGrid& rows, SkinListBox& cards) {
  // Resetting the grid's selection mark alone would leave rows selected that
  // the user no longer sees as the selection, and the actions would still
  // take them.
  rows.setSelected(-1);
  rows.clearSelection();
  cards.setSafeSel(-1, false, true);
}

void selectCardForMenu(SkinListBox& cards, int index) {
  // A negative index must stop here, because SetSel takes -1 to mean every item.
  if (index < 0 || cards.GetSel(index) > 0) return;
  if (cards.isMultiSelect()) {
    cards.SetSel(-1, FALSE);
    cards.SetSel(index, TRUE);
  } else {
    // SetCurSel sends no selection notification, so the caller has to update the working contacts
    // itself.
    cards.SetCurSel(index);
  }
}

DirectoryMenu directoryMouseMenu(bool allowContextMenu, bool allowCallAtMenu) {
  if (allowContextMenu) return DirectoryMenu::Context;
  return allowCallAtMenu ? DirectoryMenu::CallAt : DirectoryMenu::None;
}

DirectoryMenu directoryKeyMenu(bool allowContextMenu) {
  return allowContextMenu ? DirectoryMenu::Context : DirectoryMenu::None;
}

int ListBoxCardItems::cardCount() const { return cards_.GetCount(); }

// The nickname is the item's own string; an owner-drawn list box keeps strings only with
// LBS_HASSTRINGS, which the view sets.
std::wstring ListBoxCardItems::cardNickname(int index) const {
  return listItemText(cards_, index);
}

void ListBoxCardItems::deleteCard(int index) { cards_.DeleteString(static_cast<UINT>(index)); }

void ListBoxCardItems::insertCard(int index, const std::wstring& nickname) {
  cards_.InsertString(index, nickname.c_str());
}

// AddString appends only while the box lacks LBS_SORT, the style the view takes away before it
// creates the box.
void ListBoxCardItems::appendCard(const std::wstring& nickname) { cards_.AddString(nickname.c_str()); }

}  // namespace UI
}  // namespace VRQ
