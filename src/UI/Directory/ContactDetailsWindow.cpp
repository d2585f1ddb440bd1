#include "UI/Directory/ContactDetailsWindow.h"

#include "Controller/Context/ClientContext.h"
#include "Controller/Presence/PreAuthorization.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Skin/SkinGlobals.h"
#include "UI/Contacts/ContactPhotoRule.h"
#include "UI/Contacts/EditorFrame.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using Controller::ContactDetailsController;

void enableIfNotEmpty(SkinButton& button, bool on) {
  button.EnableWindow(on && !button.getText().empty() ? TRUE : FALSE);
}

BEGIN_MESSAGE_MAP(ContactDetailsWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_CONTROL_RANGE(BN_CLICKED, ContactDetailsWindow::Id::contactDetailsSipButton,
                   ContactDetailsWindow::Id::contactDetailsPagerButton, &ContactDetailsWindow::onCallLinkClicked)
  END_MESSAGE_MAP()

  ContactDetailsWindow::ContactDetailsWindow(int viewId, ContactDetailsController* controller,
                                             const ViewManager* views)
      : ManagedWindow(controller),
        photo_(Skin::SkinGlobals::instance().getActionQueue(), Skin::SkinGlobals::instance().getAuthenticator()),
        viewId_(viewId),
        views_(views) {
    VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
    VRQ_ASSERT(controller_ != 0);
    // The photo is cached under the contact's address.
    if (controller_ != nullptr) photo_.setContactKey(controller_->getContact().primaryContact);
    create();
  }

ContactDetailsWindow::~ContactDetailsWindow() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) {
    controller_->viewDetached();
    controller_->removeEnabledFeaturesListener(this);
  }
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL ContactDetailsWindow::PreCreateWindow(CREATESTRUCT& cs) {
  makeBorderedPopup(cs);
  return SkinFrameWnd::PreCreateWindow(cs);
}

int ContactDetailsWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateContactDetailsWindowException>("ContactDetailsWindow creation failed.", [this] {
    createChildren(this, child(lastNameStatic_, Id::contactDetailsLastNameStatic, SkinStatic::TYPE_TEXT),
                   child(firstNameStatic_, Id::contactDetailsFirstNameStatic, SkinStatic::TYPE_TEXT),
                   child(emailButton_, Id::contactDetailsEmailButton).onClick(&ContactDetailsWindow::onEmailClicked),
                   child(presenceIcon_, Id::contactDetailsPresence));
    // An ampersand in a nickname shows as itself.
    nicknameStatic_.create(this, Id::contactDetailsNickNameStatic, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
    for (const auto& link : {std::make_pair(&sipButton_, Id::contactDetailsSipButton),
                             std::make_pair(&businessButton_, Id::contactDetailsBusinessButton),
                             std::make_pair(&homeButton_, Id::contactDetailsHomeButton),
                             std::make_pair(&mobileButton_, Id::contactDetailsMobileButton),
                             std::make_pair(&pagerButton_, Id::contactDetailsPagerButton)})
      link.first->create(this, link.second);
    createChildren(this, child(faxStatic_, Id::contactDetailsFaxStatic, SkinStatic::TYPE_TEXT),
                   child(ringSoundStatic_, Id::contactDetailsRingSoundStatic, SkinStatic::TYPE_TEXT),
                   child(localPhotoStatic_, Id::contactDetailsLocalPhotoStatic, SkinStatic::TYPE_TEXT),
                   child(photo_, Id::contactDetailsPhotoUrl), child(friendCheck_, Id::contactDetailsFriendCheckBox),
                   child(trustedCheck_, Id::contactDetailsTrustedCheckBox),
                   child(groupStatic_, Id::contactDetailsGroupStatic, SkinStatic::TYPE_TEXT),
                   child(watchCheck_, Id::contactDetailsWatchContactCheckBox),
                   child(favoriteCheck_, Id::contactDetailsFavoriteCheckBox),
                   child(preAuthorizeCheck_, Id::contactDetailsPreAuthorizeCheckBox),
                   child(editButton_, Id::contactDetailsEditButton).onClick(&ContactDetailsWindow::onEditButtonClicked),
                   child(closeButton_, Id::contactDetailsCloseButton).onClick(&ContactDetailsWindow::OnClose));
  });
  if (controller_ != nullptr) {
    controller_->addEnabledFeaturesListener(this);
    controller_->attachWindow(viewId_);
  }
  return 0;
}

void ContactDetailsWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  if (controller_ != nullptr) displayContact(controller_->getContact());
}

bool ContactDetailsWindow::showView(int state) {
  if (state == MAXIMIZE) {
    VRQ_TRACE_ERROR("Invalid show state.");
    return true;
  }
  return showEditorFrameOverTheMainWindow(*this, state, placed_, views_);
}

void ContactDetailsWindow::displayContact(const ContactDetailsController::Contact& contact) {
  if (controller_ != nullptr && controller_->isPresenceEnabled())
    presenceIcon_.uncollapse();
  else
    presenceIcon_.collapse();  // the nickname moves into its place
  lastNameStatic_.SetWindowText(contact.lastName.c_str());
  firstNameStatic_.SetWindowText(contact.firstName.c_str());
  nicknameStatic_.SetWindowText(contact.nickname.c_str());
  emailButton_.setText(contact.emailAddress);
  sipButton_.setText(contact.primaryContact);
  businessButton_.setText(contact.businessPhoneNumber);
  homeButton_.setText(contact.homePhoneNumber);
  mobileButton_.setText(contact.mobile);
  pagerButton_.setText(contact.pager);
  faxStatic_.SetWindowText(contact.fax.c_str());
  emailButton_.EnableWindow(contact.emailAddress.empty() ? FALSE : TRUE);
  std::wstring ringSound = contact.ringSoundPath;
  normalizeFilePath(ringSound, PathNormalizer::Backslash);
  ringSoundStatic_.SetWindowText(ringSound.c_str());
  ringSoundStatic_.setProperty(L"tooltip", ringSound);
  if (Data::KeswinIni::instance().usePresenceLists) {
    watchCheck_.setChecked(contact.buddy);
    favoriteCheck_.setChecked(contact.buddy || contact.favorite);
  } else {
    friendCheck_.setChecked(contact.buddy);
  }
  trustedCheck_.setChecked(contact.trusted);
  for (SkinCheckbox* box : {&friendCheck_, &trustedCheck_, &watchCheck_, &favoriteCheck_, &preAuthorizeCheck_})
    box->EnableWindow(FALSE);
  // Only a local photo the contact widgets would open is named.
  localPhotoStatic_.SetWindowText(contactPhotoFile(contact, ContactOrigin::Personal).c_str());
  photo_.showPhotoOf(contact);
  groupStatic_.SetWindowText(contact.group.c_str());
  onEnabledFeaturesChanged();
}

void ContactDetailsWindow::onEnabledFeaturesChanged() {
  if (controller_ == nullptr) return;
  const std::uint32_t features = controller_->getEnabledFeatures();
  const bool calls = (features & VRQ::Data::ServicePackage::Calls) != 0;
  for (SkinButton* link : {&sipButton_, &businessButton_, &homeButton_, &mobileButton_, &pagerButton_})
    enableIfNotEmpty(*link, calls);
  trustedCheck_.ShowWindow((features & VRQ::Data::ServicePackage::Collaboration) != 0 ? SW_SHOW : SW_HIDE);
  preAuthorizeCheck_.ShowWindow(Controller::isPreAuthorizeAllowed(sipButton_.getText()) ? SW_SHOW : SW_HIDE);
  const bool lists = Data::KeswinIni::instance().usePresenceLists;
  favoriteCheck_.ShowWindow(lists ? SW_SHOW : SW_HIDE);
  watchCheck_.ShowWindow(lists ? SW_SHOW : SW_HIDE);
  friendCheck_.ShowWindow(lists ? SW_HIDE : SW_SHOW);
}

void ContactDetailsWindow::onEmailClicked() {
  if (controller_ != nullptr) controller_->sendEmail(emailButton_.getText());
}

void ContactDetailsWindow::onCallLinkClicked(UINT id) {
  if (controller_ == nullptr) return;
  int kind = -1;
  SkinButton* link = nullptr;
  switch (id) {
    case Id::contactDetailsSipButton:
      kind = 0, link = &sipButton_;
      break;
    case Id::contactDetailsBusinessButton:
      kind = 2, link = &businessButton_;
      break;
    case Id::contactDetailsHomeButton:
      kind = 1, link = &homeButton_;
      break;
    case Id::contactDetailsMobileButton:
      kind = 3, link = &mobileButton_;
      break;
    case Id::contactDetailsPagerButton:
      kind = 4, link = &pagerButton_;
      break;
    default:
      VRQ_TRACE_ERROR("Assertion failed: false Unknown control " << id);
      return;
  }
  controller_->callLink(link->getText(), kind);
}

void ContactDetailsWindow::onEditButtonClicked() {
  // Ends this window: nothing of it after the call.
  if (controller_ != nullptr) controller_->editContact();
}

void ContactDetailsWindow::OnClose() {
  if (controller_ != nullptr) controller_->close();
}

void registerContactDetailsView(ViewManager& views) {
  ViewKind kind;
  kind.many = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new ContactDetailsController(Controller::ClientContext::given(creation.context),
                                        static_cast<const ContactDetailsController::Contact*>(creation.controllerData));
  };
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    return new ContactDetailsWindow(static_cast<int>(creation.newId),
                                    static_cast<ContactDetailsController*>(creation.controller), &views);
  };
  views.registerViewKind(ContactDetailsController::kViewId, kind);
}

}  // namespace UI
}  // namespace VRQ
