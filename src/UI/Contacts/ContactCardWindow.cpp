/*
 * Builds a borderless pop-up of text statics and three images and refills it for one contact after
 * another. The constructor creates the window and OnCreate its children; doneSkinning then
 * remembers the photo the skin supplied, which stands in when a contact has no loadable picture.
 * From then on onContactDisplay writes the texts, sets the two marks and the photo, and lays the
 * card out again. Colours are a separate step, through the container's background and a tint
 * message to the statics.
 */
#include "UI/Contacts/ContactCardWindow.h"

#include "Controls/CreateChildren.h"
#include "Controls/SkinContainer.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "ViewKit/Views/ControlCreation.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {

// The text statics in the order of their ids, from the name to the local
// photo; the first names and the last names follow them.
const int kStaticIds[] = {
    ContactCardWindow::Id::contactCardNameStatic,      ContactCardWindow::Id::contactCardEmailStatic,
    ContactCardWindow::Id::contactCardNickNameStatic,  ContactCardWindow::Id::contactCardSipStatic,
    ContactCardWindow::Id::contactCardBusinessStatic,  ContactCardWindow::Id::contactCardHomeStatic,
    ContactCardWindow::Id::contactCardMobileStatic,    ContactCardWindow::Id::contactCardPagerStatic,
    ContactCardWindow::Id::contactCardFaxStatic,       ContactCardWindow::Id::contactCardGroupStatic,
    ContactCardWindow::Id::contactCardRingSoundStatic, ContactCardWindow::Id::contactCardLocalPhotoStatic,
    ContactCardWindow::Id::contactCardFirstNameStatic, ContactCardWindow::Id::contactCardLastNameStatic};

// True when the service package grants at least one of the four collaboration features. Without a
// package it is false, which hides the trusted mark even for a trusted contact.
bool collaborates() {
  const std::shared_ptr<const Data::ServicePackage> package = Data::ProvisioningManager::instance().getServicePackage();
  if (!package) return false;
  const Data::ServicePackage::CollabParams params = package->getCollabParams();
  return params.haveSendFile || params.haveTransferClipboard || params.haveSendWebPage || params.haveShareWhiteboard;
}

}  // namespace

BEGIN_MESSAGE_MAP(ContactCardWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

ContactCardWindow::ContactCardWindow() {
  VRQ_TRACE_FUNCTION();
  setUserValue(VIEW_ID);
  create();
}

ContactCardWindow::~ContactCardWindow() {
  VRQ_TRACE_FUNCTION();
  // Destroyed here, while the members the child windows belong to still exist. The handle is
  // tested first because a WM_CLOSE may already have destroyed the window.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL ContactCardWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // Printed, never shown: no caption, border or visibility.
  cs.style = WS_POPUP;
  return SkinFrameWnd::PreCreateWindow(cs);
}

int ContactCardWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateContactCardWindowException>("ContactCardWindow creation failed.", [this] {
    // statics_[i] belongs to kStaticIds[i]: textStatic relies on this pairing, so the table must
    // keep exactly kTextStatics ids.
    for (int i = 0; i < kTextStatics; ++i) statics_[i].create(this, kStaticIds[i], SkinStatic::TYPE_TEXT);
    createChildren(this, child(photo_, Id::contactCardPhotoStatic), child(buddy_, Id::contactCardBuddyStatic),
                   child(trusted_, Id::contactCardTrustedStatic));
  });
  return 0;
}

// Goes straight to the default window procedure, which destroys the window.
void ContactCardWindow::OnClose() { Default(); }

void ContactCardWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // Read after the base class has applied the skin and before a contact's picture replaces the
  // skin's own.
  defaultPhotoPath_ = photo_.getImage();
}

// An id that is not in the table yields the name static, so an id used in onContactDisplay must
// stand in kStaticIds too, or its text would overwrite the name.
SkinStatic& ContactCardWindow::textStatic(int id) {
  for (int i = 0; i < kTextStatics; ++i)
    if (kStaticIds[i] == id) return statics_[i];
  return statics_[0];
}

bool ContactCardWindow::showView(int showState) {
  return showManagedWindow(*this, showState, ShowMode::Unfocused, ShowStates::NoMaximize);
}

bool ContactCardWindow::showPicture(const std::wstring& path) {
  try {
    photo_.setImage(path);
    return true;
  } catch (const UnableToLoadImageException&) {
    VRQ_TRACE_ERROR("Could not load image:" << path);
    return false;
  }
}

bool ContactCardWindow::onContactDisplay(const Data::Directory::Contact& contact, ContactOrigin origin) {
  VRQ_TRACE_FUNCTION_ARGS("nickname=" << contact.nickname);
  // The space is added only between two filled names: "Lee" and "Ann" give "Lee Ann", "Lee" alone
  // gives "Lee" with no trailing space.
  const std::wstring blank = !contact.lastName.empty() && !contact.firstName.empty() ? L" " : L"";
  std::wstring ringSound = contact.ringSoundPath;
  normalizeFilePath(ringSound, PathNormalizer::Backslash);
  const std::pair<int, std::wstring> texts[] = {
      {Id::contactCardNameStatic, contact.lastName + blank + contact.firstName},
      {Id::contactCardFirstNameStatic, contact.firstName},
      {Id::contactCardLastNameStatic, contact.lastName},
      {Id::contactCardNickNameStatic, contact.nickname},
      {Id::contactCardEmailStatic, contact.emailAddress},
      {Id::contactCardSipStatic, contact.primaryContact},
      {Id::contactCardBusinessStatic, contact.businessPhoneNumber},
      {Id::contactCardHomeStatic, contact.homePhoneNumber},
      {Id::contactCardMobileStatic, contact.mobile},
      {Id::contactCardPagerStatic, contact.pager},
      {Id::contactCardFaxStatic, contact.fax},
      {Id::contactCardGroupStatic, contact.group},
      {Id::contactCardRingSoundStatic, ringSound}};
  // Empty fields are written as well, or the text of the contact shown before would stay on the
  // card.
  for (const auto& text : texts) textStatic(text.first).SetWindowText(text.second.c_str());

  buddy_.ShowWindow(contact.buddy ? SW_SHOW : SW_HIDE);
  trusted_.ShowWindow(contact.trusted && collaborates() ? SW_SHOW : SW_HIDE);

  const std::wstring path = contactPhotoFile(contact, origin);
  bool noPicture = path.empty();
  // A path that exists but cannot be decoded counts as no picture, just like an empty one.
  if (!showPicture(path)) noPicture = true;
  // Showing the default photo leaves noPicture true: the caller still learns that the contact's
  // own picture is absent.
  if (noPicture && !defaultPhotoPath_.empty()) showPicture(defaultPhotoPath_);

  if (SkinContainer* container = getMainContainer()) container->updateLayout();
  return noPicture;
}

void ContactCardWindow::generateBitmap(COLORREF colour) {
  if (SkinContainer* container = getMainContainer()) container->setBackgroundColor(colour);
}

void ContactCardWindow::setHighlightTextColor(COLORREF colour) {
  // The 1 turns the tint on and the colour travels in the second parameter; resetTextColor sends 0
  // to turn it off. The message goes down through nested children too.
  SendMessageToDescendants(WM_SKINSTATIC_TINT, 1, static_cast<LPARAM>(colour), TRUE, FALSE);
}

void ContactCardWindow::resetTextColor() { SendMessageToDescendants(WM_SKINSTATIC_TINT, 0, 0, TRUE, FALSE); }

}  // namespace UI
}  // namespace VRQ
