#pragma once
// The directory's skinned sub-view: Look-in and Search-for choices, the
// search text, the contacts as rows (list view) or cards (card view), the
// task list of the selection's commands and the context menu. The
// directory dock and the make-session dialog each embed one over their own
// directory controller.

#include <list>
#include <string>

#include "Controller/Directory/DirectoryController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinDynamicTaskList.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinGrid.h"
#include "Controls/SkinListBox.h"
#include "Controls/SkinSubView.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class ContactCardWindow;

class DirectoryView : public SkinSubView,
                      public VRQ::Controller::DirectoryController::IDirectoryView,
                      public SkinGrid::ICompareSubItemsHandler,
                      public SkinGrid::IResizeColumnsHandler,
                      public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  typedef VRQ::Controller::DirectoryController::Contact Contact;
  typedef VRQ::Controller::DirectoryController::ContactList ContactList;
  using Id = Skin::ControlId;

  explicit DirectoryView(VRQ::Controller::DirectoryController* controller);
  ~DirectoryView() override;

  using SkinSubView::create;
  void create(CWnd* parent, int id, int extraValue, bool multiSelect);

  void setAllowContextMenu(bool allow) { allowContextMenu_ = allow; }
  bool getAllowContextMenu() const { return allowContextMenu_; }
  void setAllowCallAtMenu(bool allow) { allowCallAtMenu_ = allow; }
  bool getAllowCallAtMenu() const { return allowCallAtMenu_; }
  void setAllowDoubleClickAction(bool allow) { allowDoubleClickAction_ = allow; }
  bool getAllowDoubleClickAction() const { return allowDoubleClickAction_; }
  void setAllowViewUpdates(bool allow);
  // The stored column order and widths are the directory window's own: a
  // directory panel of another window (a dialog's, with columns and a size
  // of its skin) neither reads nor stores them, so that its columns follow
  // its skin and never reach the directory's.
  void setKeepsColumnPreferences(bool keep) { keepsColumnPreferences_ = keep; }
  bool isFocusOnSearchForEdit();

  bool getCurrentContact(Contact* contact);
  ContactList getCurrentContacts();
  void clearAllSelection();
  void selectPreviousContact();
  void selectNextContact();
  bool isCardViewShown() const { return cardViewShown_; }
  // The card window of the template cards, null while normal cards are drawn.
  ContactCardWindow* contactCard() const { return contactCard_; }

  // IDirectoryView
  void onContactsUpdated(const ContactList& contacts) override;
  void onGroupFiltersUpdated(const std::list<std::wstring>& names, int selected) override;
  void onFieldFiltersUpdated(const std::list<std::wstring>& names, int selected) override;
  void onPhotoUpdate() override;
  void UpdateColumns(int lookInKind) override;

  bool onCompareSubItems(SkinGrid::SubItem* first, SkinGrid::SubItem* second) override;
  void onColumnResized(int columnWidth, int gridWidth, int headerColumn) override;
  void onEnabledFeaturesChanged() override;

  void doneSkinning() override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  using SkinSubView::setBounds;

  // For the embedding windows and the tests.
  SkinGrid& listView() { return listView_; }
  SkinListBox& cardView() { return cardView_; }
  SkinEdit& searchEdit() { return searchForEdit_; }
  SkinComboBox& lookInCombo() { return lookInCombo_; }

  afx_msg void onListViewButtonClicked();
  afx_msg void onCardViewButtonClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnDestroy();
  afx_msg void onLookInChanged();
  afx_msg void onSearchForChanged();
  afx_msg void onViewChanged();
  afx_msg void onSearchForEditChanged();
  afx_msg void onDirectoryListViewClick(NMHDR* header, LRESULT* result);
  afx_msg void onDirectoryListViewRClick(NMHDR* header, LRESULT* result);
  afx_msg void onDirectoryListViewItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void onDirectoryListViewItemActivate(NMHDR* header, LRESULT* result);
  afx_msg void onDirectoryListViewKeyDown(NMHDR* header, LRESULT* result);
  afx_msg void onDirectoryCardViewSelectionChanged();
  afx_msg void onDirectoryCardViewDblClk();
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The controller's updates stop reaching the view: its window is gone.
  void detachFromController();
  void onSelectionChanged();
  void refreshTaskList();
  void createAndDisplayContextMenu();
  void displayContextMenu(POINT point);
  void displayCallAtMenu(POINT point);
  ContactList contactsOf(const std::vector<std::wstring>& nicknames, const char* logText);
  void onListViewContactsUpdated(const ContactList& contacts);
  void onCardViewContactsUpdated(const ContactList& contacts);
  void deselectBoth();
  void updateTrustedColumn();
  void fillCombo(SkinComboBox& combo, const std::list<std::wstring>& names, int selected);
  void saveColumns();
  void restoreColumns();
  void drawCard(LPDRAWITEMSTRUCT draw);
  // The contact of a card to draw; false (logged) for none.
  bool cardContact(LPDRAWITEMSTRUCT draw, Contact& contact);
  // Cards printed from the contact card window (property usecardtemplate).
  void drawTemplateCard(LPDRAWITEMSTRUCT draw);
  void createContactCardWindow();
  void destroyContactCardWindow();
  // The height of a card: the card window's, or the fixed one.
  int cardHeight() const;

  bool allowContextMenu_ = true;
  bool allowCallAtMenu_ = false;
  bool allowDoubleClickAction_ = true;
  bool keepsColumnPreferences_ = true;
  SkinGrid listView_;
  SkinListBox cardView_;
  SkinComboBox lookInCombo_;
  SkinEdit searchForEdit_;
  SkinComboBox searchForCombo_;
  SkinComboBox viewCombo_;
  SkinButton listViewButton_;
  SkinButton cardViewButton_;
  std::wstring cardLabels_;
  // The picture of a card without photo (property cardviewnoimage).
  std::wstring cardNoImageFile_;
  bool cardViewShown_ = false;
  // Built on the first switch to the cards while the skin asks for template
  // cards; never shown, only printed. Owned here.
  ContactCardWindow* contactCard_ = nullptr;
  bool useCardTemplate_ = false;
  bool multiSelect_ = true;
  SkinDynamicMenu contextMenu_;
  SkinDynamicTaskList taskList_;
  VRQ::Controller::DirectoryController* controller_;
  int groupFilterType_ = 0;
};

}  // namespace UI
}  // namespace VRQ
