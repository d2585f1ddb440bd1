#pragma once
// The selection of the directory's list and card views as nicknames, its
// clearing, a right click on a card, and which menu a click or the menu key
// opens. The directory view turns the nicknames into contacts.

#include <string>
#include <vector>

#include "UI/Directory/DirectoryCards.h"

namespace VRQ {
namespace UI {

class SkinGrid;
class SkinListBox;

// The nicknames (column 2) of the selected rows, in display order.
std::vector<std::wstring> selectedRowNicknames(const SkinGrid& rows);
// The texts of the selected cards, in ascending order.
std::vector<std::wstring> selectedCardNicknames(SkinListBox& cards);

// Deselects every row and every card; the cards tell of the change, so the
// working contacts follow.
void clearDirectorySelection(SkinGrid& rows, SkinListBox& cards);

// A right click on card `index`: an unselected card becomes the only
// selected one; a selected card keeps the selection it is part of.
void selectCardForMenu(SkinListBox& cards, int index);

enum class DirectoryMenu { None, Context, CallAt };
// A right click: the context menu, or the call-at menu where that alone is
// allowed. The menu key opens only the context menu.
DirectoryMenu directoryMouseMenu(bool allowContextMenu, bool allowCallAtMenu);
DirectoryMenu directoryKeyMenu(bool allowContextMenu);

// The card list box as the card merge sees it.
class ListBoxCardItems : public IDirectoryCardItems {
 public:
  explicit ListBoxCardItems(SkinListBox& cards) : cards_(cards) {}
  int cardCount() const override;
  std::wstring cardNickname(int index) const override;
  void deleteCard(int index) override;
  void insertCard(int index, const std::wstring& nickname) override;
  void appendCard(const std::wstring& nickname) override;

 private:
  SkinListBox& cards_;
};

}  // namespace UI
}  // namespace VRQ
