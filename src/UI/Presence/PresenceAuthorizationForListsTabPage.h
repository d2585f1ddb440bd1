#pragma once
// The common part of the four pages of the presence-authorization lists
// window: one server list turned into rows of a check-box grid, the
// watchers a presence rule already covers left out, strangers looked up in
// the global address book, and the checked rows read back on Accept.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Controls/SkinCheckbox.h"
#include "Controls/SkinGrid.h"
#include "Controls/SkinSubView.h"
#include "Skin/ControlIds.h"
#include "vrqdata/Directory.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace Controller {
class PresenceAuthorizationForListsController;
}
namespace UI {

class PresenceAuthorizationForListsTabPage : public SkinSubView,
                                             public VRQ::Data::Directory::IGabSearchResultHandler {
 public:
  using Contact = VRQ::Data::Directory::Contact;
  using Entries = std::vector<VRQ::Net::XCAPTypes::ListEntry>;
  using NicknameContactList = std::vector<std::pair<std::wstring, Contact>>;

  using Id = Skin::ControlId;
  enum { UNCHECKED_IMAGE = 0, CHECKED_IMAGE = 1 };

  class IPresenceAuthorizationForListsTabPageHostWindow {
   public:
    virtual ~IPresenceAuthorizationForListsTabPageHostWindow() = default;
    virtual void showTabPageButton(int pageId, bool show) = 0;
    virtual void updateTabPageVisibility() = 0;
  };

  // A grid whose first column carries a check box per row, with the
  // directory contact behind every row.
  class CheckboxSkinGrid : public SkinGrid, public SkinGrid::ICompareSubItemsHandler {
   public:
    class IHostTabPage {
     public:
      virtual ~IHostTabPage() = default;
      virtual void setSelectAllCheckboxState(bool checked) = 0;
      virtual bool isAddToFavoritesCheckboxChecked() = 0;
    };

    CheckboxSkinGrid();
    ~CheckboxSkinGrid() override;

    void setHostTabPage(IHostTabPage* host) { hostTabPage_ = host; }
    // Keeps the contact; a row only when `add`.
    Item* addItem(const Contact& contact, bool add);
    void setCheckboxStates(bool checked);
    void updateCheckboxImage(Item* item);
    // The SIP addresses of the checked rows, in row order.
    std::vector<std::wstring> getSelectedContacts() const;
    // A global-address-book answer: the stored contact with that address
    // takes it and its row the new label.
    void updateContact(const Contact& contact);
    void constructAddToFavoritesList(NicknameContactList& pairs);
    void clearContactVector() { contacts_.clear(); }
    const std::vector<Contact>& contacts() const { return contacts_; }
    // A click into column 0 of `row`; `inBox` when on the check box.
    void onCheckColumnClicked(int row, bool inBox);
    bool onCompareSubItems(SubItem* first, SubItem* second) override;

   protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

   private:
    const Contact* contactOf(const Item* item) const;

    std::vector<Contact> contacts_;
    IHostTabPage* hostTabPage_ = nullptr;
  };

  explicit PresenceAuthorizationForListsTabPage(Controller::PresenceAuthorizationForListsController* controller);
  ~PresenceAuthorizationForListsTabPage() override;

  virtual CheckboxSkinGrid& getCheckboxSkinGrid() = 0;
  virtual void appendContact(const Contact& contact, const VRQ::Net::XCAPTypes::ListEntry& entry, bool addRow) = 0;
  // Empties the grid and its contacts.
  virtual void clear();
  virtual void showPage(bool show);
  virtual void refreshView() = 0;
  virtual bool listIsEmpty();

  void setHostWindow(IPresenceAuthorizationForListsTabPageHostWindow* host) { host_ = host; }
  void updateContactList(const Entries& list);
  bool isChanged() const { return changed_; }
  const Entries& entries() const { return entries_; }

  void onGabSearchResults(const std::list<Contact>& contacts) override;

 protected:
  void setChanged() { changed_ = true; }
  void tellHost();
  // The Favorite column's text for a contact, and that cell written.
  std::wstring favoriteText(const Contact& contact) const;
  void setFavoriteCell(SkinGrid::Item* row, unsigned int column, const Contact& contact) const;
  // The page's controls enabled while the server's lists can change.
  static void enableWhileListsCanChange(std::initializer_list<CWnd*> controls);
  static bool listsCanChange();
  int pageId() { return GetDlgCtrlID(); }

  Controller::PresenceAuthorizationForListsController* controller_;
  IPresenceAuthorizationForListsTabPageHostWindow* host_ = nullptr;
  std::wstring yesText_;
  std::wstring noText_;

 private:
  Entries entries_;
  bool changed_ = false;
};

// A page whose list has a box on every row and one above it that checks or
// clears them all; the rows' boxes set that one as they change.
class CheckedListTabPage : public PresenceAuthorizationForListsTabPage,
                           public PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::IHostTabPage {
 public:
  void setSelectAllCheckboxState(bool checked) override { selectAll_.setChecked(checked); }

  SkinCheckbox selectAll_;

 protected:
  using PresenceAuthorizationForListsTabPage::PresenceAuthorizationForListsTabPage;

  afx_msg void onSelectDeselectAll() { getCheckboxSkinGrid().setCheckboxStates(selectAll_.isChecked()); }
};

}  // namespace UI
}  // namespace VRQ
