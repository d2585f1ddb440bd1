#include "Controller/Contacts/ContactDetailsController.h"

#include <list>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactActions.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

ContactDetailsController::ContactDetailsController(ClientContext& context, const Contact* contact)
    : buddyListServices_(context.buddyList()) {
  VRQ_TRACE_FUNCTION_ARGS("&contact=" << static_cast<const void*>(contact));
  if (contact != nullptr) contact_ = *contact;
}

ContactDetailsController::~ContactDetailsController() { VRQ_TRACE_FUNCTION(); }

bool ContactDetailsController::isPresenceEnabled() const {
  return (getEnabledFeatures() & VRQ::Data::ServicePackage::Presence) != 0;
}

void ContactDetailsController::callLink(const std::wstring& text, int kind) {
  VRQ_TRACE_FUNCTION_ARGS("kind=" << kind);
  if (kind < 0 || kind > 4) {
    VRQ_TRACE_ERROR("Assertion failed: false Unknown control " << kind);
    return;
  }
  if (text.empty()) return;
  const std::wstring address = kind == 0 ? text : normalizePhoneNumber(text);
  ContactActions::callAddress(buddyListServices_, address, kind, Net::MlppResourcePriority(-1), this);
}

void ContactDetailsController::sendEmail(const std::wstring& address) {
  if (!address.empty()) buddyListServices_.sendEmail(std::list<std::wstring>{address});
}

void ContactDetailsController::editContact() {
  VRQ_TRACE_FUNCTION();
  Contact copy = contact_;
  const unsigned long view =
      buddyListServices_.createView(ContactActions::CommonActions::Id::addEditContactWindowID, &copy);
  if (view != BuddyListServices::kNoView) buddyListServices_.showView(view, UI::IManagedView::SHOW);
  close();
}

void ContactDetailsController::close() {
  VRQ_TRACE_FUNCTION();
  const int viewId = viewId_;
  if (viewId >= 0) {
    buddyListServices_.destroyView(static_cast<unsigned long>(viewId));
    buddyListServices_.removeController(static_cast<unsigned long>(viewId));
  }
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
