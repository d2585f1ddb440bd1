#pragma once
// The add/edit contact window: the contact's names, addresses and numbers,
// its group, preferred number, ring sound and photo file, the friend and
// trusted flags; Add (or Save when editing), Delete and Cancel.

#include <string>
#include <vector>

#include "Controller/Directory/AddEditContactController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Contacts/ContactImage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class AddEditContactWindow : public ManagedWindow<SkinFrameWnd, Controller::AddEditContactController>,
                             public Controller::AddEditContactController::IAddEditContactWindow,
                             public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  using Id = Skin::ControlId;

  // `views` holds the main window the form first shows over.
  explicit AddEditContactWindow(Controller::AddEditContactController* controller, const ViewManager* views = nullptr);
  ~AddEditContactWindow() override;

  // IManagedView
  bool showView(int state) override;
  void doneSkinning() override;

  // AddEditContactController::IAddEditContactWindow
  void onContactDisplay(const Controller::AddEditContactController::Contact& contact) override;
  void onGroupsUpdated(const std::vector<std::wstring>& groups, int selected) override;
  void onModeDisplay(bool editMode) override;
  // Trusted by the service package; Friend, or Watch, Favorite and
  // Pre-authorize with the server's presence lists.
  void onEnabledFeaturesChanged() override;

  // What the form holds now, as typed.
  Controller::AddEditContactController::Form form();
  // Save as the Add or Save button does; false while the window stays open.
  bool save();

  SkinStatic addLabel_, editLabel_;
  SkinEdit nicknameEdit_, sipEdit_, lastNameEdit_, firstNameEdit_, emailEdit_, businessEdit_, homeEdit_, mobileEdit_,
      pagerEdit_, faxEdit_, ringSoundEdit_, localPhotoEdit_;
  SkinCheckbox friendCheck_, trustedCheck_, favoriteCheck_, preAuthorizeCheck_, watchCheck_;
  SkinComboBox groupCombo_, preferredCombo_;
  SkinButton addButton_, editButton_, deleteButton_, cancelButton_, ringSoundBrowse_, localPhotoBrowse_;
  ContactImage photo_;

 protected:
  // The contact's details are typed: the keyboard starts on the first field.
  bool opensOnFirstField() const override { return true; }
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg void OnClose();
  afx_msg void onSaveButtonClicked();
  afx_msg void onDeleteButtonClicked();
  afx_msg void onCancelButtonClicked();
  afx_msg void onRingSoundBrowse();
  afx_msg void onLocalPhotoBrowse();
  afx_msg void onGroupChanged();
  afx_msg void onPreferredChanged();
  afx_msg void onWatchContact();
  DECLARE_MESSAGE_MAP()

 private:
  const ViewManager* views_;
  bool placed_ = false;
  void fillPreferredPhones();
  // The presence-lists state disables what the lists cannot take now.
  void applyListState();
};

// The window's row of the view manager: the contact to edit (or none) is
// the view's data.
void registerAddEditContactView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
