#pragma once
// The contact details window's controller: a copy of the contact shown, the
// calls and e-mail its links start, and Edit, which hands the contact to the
// add/edit window and closes this one.

#include <string>

#include "Controller/Contacts/ContactActionTypes.h"
#include "Controller/Forward.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace Controller {

class ContactDetailsController : public IController, public Data::EnabledFeaturesHelper {
 public:
  enum : unsigned long { kViewId = ContactActions::CommonActions::Id::contactDetailsWindowID };
  typedef Data::Directory::Contact Contact;

  // `contact` may be null (an empty record).
  // Takes the services it uses from the context.
  ContactDetailsController(ClientContext& context, const Contact* contact);
  ~ContactDetailsController() override;

  void viewAttached() override {}
  void viewDetached() override { viewId_ = -1; }
  void attachWindow(int viewId) { viewId_ = viewId; }

  Contact getContact() const { return contact_; }
  bool isPresenceEnabled() const;

  // The address kinds of the links: 0 SIP (used as shown), 1 home,
  // 2 business, 3 mobile, 4 pager (numbers normalised).
  void callLink(const std::wstring& text, int kind);
  void sendEmail(const std::wstring& address);
  // Opens the add/edit window on a copy of the contact, then closes this one.
  void editContact();
  // Destroys the window and this controller.
  void close();

 private:
  BuddyListServices& buddyListServices_;
  Contact contact_;
  int viewId_ = -1;
};

}  // namespace Controller
}  // namespace VRQ
