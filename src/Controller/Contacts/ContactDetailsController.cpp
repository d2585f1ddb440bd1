#include "Controller/Contacts/ContactDetailsController.h"

#include <list>

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

namespace {

BuddyListServices& buddyListServices() { return ClientContext::current().buddyList(); }

constexpr int kNotConnected = 1;
constexpr int kInvalidAddress = 2;

}  // namespace

ContactDetailsController::ContactDetailsController(const Contact* contact) {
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
  const int result = buddyListServices().makePhoneCall(address, this, Net::MlppResourcePriority(-1), kind);
  if (result == kNotConnected) buddyListServices().showNotConnectedBox();
  if (result == kInvalidAddress) buddyListServices().showInvalidAddressBox();
}

void ContactDetailsController::sendEmail(const std::wstring& address) {
  if (!address.empty()) buddyListServices().sendEmail(std::list<std::wstring>{address});
}

void ContactDetailsController::editContact() {
  VRQ_TRACE_FUNCTION();
  Contact copy = contact_;
  const unsigned long view = buddyListServices().createView(5877, &copy);
  if (view != BuddyListServices::kNoView) buddyListServices().showView(view, 0);
  close();
}

void ContactDetailsController::close() {
  VRQ_TRACE_FUNCTION();
  const int viewId = viewId_;
  if (viewId >= 0) {
    buddyListServices().destroyView(static_cast<unsigned long>(viewId));
    buddyListServices().removeController(static_cast<unsigned long>(viewId));
  }
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
