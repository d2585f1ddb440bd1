#pragma once
// The contact details window: one contact shown read-only, with links that
// call its numbers or write to it, its flags, and Edit and Close.

#include <string>

#include "Controller/Contacts/ContactDetailsController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Contacts/ContactImage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

// Enabled only when `on` and the button shows a text.
void enableIfNotEmpty(SkinButton& button, bool on);

class ContactDetailsWindow : public ManagedWindow<SkinFrameWnd, Controller::ContactDetailsController>,
                             public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  using Id = Skin::ControlId;

  // `views` holds the main window the details first show over.
  ContactDetailsWindow(int viewId, Controller::ContactDetailsController* controller,
                       const ViewManager* views = nullptr);
  ~ContactDetailsWindow() override;

  bool showView(int state) override;
  void doneSkinning() override;
  void onEnabledFeaturesChanged() override;
  void displayContact(const Controller::ContactDetailsController::Contact& contact);

  SkinStatic lastNameStatic_, firstNameStatic_;
  SmartCollapsible<SkinFileImage> presenceIcon_;
  SkinStatic nicknameStatic_;
  SkinButton emailButton_, sipButton_, businessButton_, homeButton_, mobileButton_, pagerButton_;
  SkinStatic faxStatic_, ringSoundStatic_, localPhotoStatic_, groupStatic_;
  ContactImage photo_;
  SkinCheckbox friendCheck_, trustedCheck_, watchCheck_, favoriteCheck_, preAuthorizeCheck_;
  SkinButton editButton_, closeButton_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg void OnClose();
  afx_msg void onEditButtonClicked();
  afx_msg void onEmailClicked();
  afx_msg void onCallLinkClicked(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  int viewId_;
  const ViewManager* views_;
  bool placed_ = false;
};

void registerContactDetailsView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
