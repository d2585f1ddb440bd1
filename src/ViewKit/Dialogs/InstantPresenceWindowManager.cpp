/*
 * Opens at most one presence window per contact and keeps account of it in two collections and a
 * counter. A new window puts its contact into both waitingContacts_ and managedContacts_; when the
 * wait ends it leaves the first, and when the window goes it leaves the second. The counter moves
 * together with managedContacts_, and the limit is tested against it. Windows and boxes are
 * reached through IViews, which can be replaced.
 */
#include "ViewKit/Dialogs/InstantPresenceWindowManager.h"
#include "Misc/Runtime.h"

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

namespace {


// Both addresses lose their URL scheme before they are compared, so one written with a scheme
// matches the same address written without it.
bool sameContact(const std::wstring& a, const std::wstring& b) {
  return equalsSipAddress(removeSipUrlScheme(a), removeSipUrlScheme(b));
}

class ViewManagerViews : public InstantPresenceWindowManager::IViews {
 public:
  unsigned long createView(unsigned long viewId, void* data) override {
    return ViewManager::instance().createView(viewId, data, true);
  }
  void showView(unsigned long viewId, int showState) override { ViewManager::instance().showView(viewId, showState); }
  void infoBox(const std::wstring& text, const std::wstring& title, int icon) override {
    VRQ::infoBox(text, title, icon, InfoBoxKeys::NONE);
  }
};

}  // namespace

InstantPresenceWindowManager& InstantPresenceWindowManager::instance() {
  return VRQ::Misc::Runtime::current().object<InstantPresenceWindowManager>([] { return new InstantPresenceWindowManager; });
}

InstantPresenceWindowManager::InstantPresenceWindowManager() = default;

InstantPresenceWindowManager::~InstantPresenceWindowManager() = default;

void InstantPresenceWindowManager::setViews(IViews* views) { views_ = views; }

InstantPresenceWindowManager::IViews& InstantPresenceWindowManager::views() {
  // Built on first use and shared from then on; it holds no state, so handing out a reference is
  // enough.
  static ViewManagerViews defaults;
  return views_ != nullptr ? *views_ : defaults;
}

InstantPresenceWindowManager::Waiting::const_iterator InstantPresenceWindowManager::findWaiting(
    const std::wstring& address) const {
  for (auto it = waitingContacts_.begin(); it != waitingContacts_.end(); ++it)
    if (sameContact(it->primaryContact, address)) return it;
  return waitingContacts_.end();
}

InstantPresenceWindowManager::Managed::const_iterator InstantPresenceWindowManager::findManaged(
    const std::wstring& address) const {
  // Walks the whole map because the keys are addresses as given: a plain find() would miss the
  // same contact in another spelling.
  for (auto it = managedContacts_.begin(); it != managedContacts_.end(); ++it)
    if (sameContact(it->first, address)) return it;
  return managedContacts_.end();
}

bool InstantPresenceWindowManager::isWaitingContact(const Data::Directory::Contact& contact) const {
  return findWaiting(contact.primaryContact) != waitingContacts_.end();
}

bool InstantPresenceWindowManager::isManagedContact(const Data::Directory::Contact& contact) const {
  return findManaged(contact.primaryContact) != managedContacts_.end();
}

bool InstantPresenceWindowManager::addWaitingContact(const Data::Directory::Contact& contact) {
  // Must be tested before managedContacts_: a waiting contact is in both collections, and the
  // other order would bring its window forward instead of warning.
  if (isWaitingContact(contact)) {
    views().infoBox(L"INSTANTPRESENCE_REQUESTEDWARNING_TEXT", L"INSTANTPRESENCE_REQUESTEDWARNING_TITLE", kWarningIcon);
    return true;
  }
  const auto managed = findManaged(contact.primaryContact);
  if (managed != managedContacts_.end()) {
    if (managed->second == invalidViewId) {
      VRQ_TRACE_ERROR("Contact " << contact.primaryContact
                                 << "is in the managedContacts_ and is not in waitingContacts_ but appropriate window "
                                    "does not exist");
    } else {
      views().showView(managed->second, IManagedView::SHOW);
    }
    return true;
  }
  const int limit = Data::KeswinIni::instance().getMaxInstantPresenceWindows();
  // With a limit of 3, a request at two open windows succeeds and raises the count to 3, and the
  // next new contact is refused. A limit of 0 refuses every new window, while contacts that
  // already have one were answered above.
  if (openWindows_ >= limit) {
    // The number is turned into text first, then inserted into the message as a string.
    const std::wstring text = formatString(Data::text(L"INSTANTPRESENCE_TOOMANYOPENWINDOWS_TEXT"),
                                           formatString(std::wstring(L"%d"), limit));
    views().infoBox(text, Data::text(L"INSTANTPRESENCE_TOOMANYOPENWINDOWS_TITLE"), kErrorIcon);
    return false;
  }
  // The window's controller takes its own copy while it is made.
  Data::Directory::Contact copy = contact;
  // The view gets the address of a local copy, valid only until this function returns. The contact
  // is not yet recorded during this call, so isManagedContact() does not report it while its
  // window is being made.
  const unsigned long view = views().createView(Id::instantPresenceWindowID, &copy);
  // Nothing has been recorded yet, so a failed creation leaves both collections and the count as
  // they were.
  if (view == invalidViewId) return false;
  // These three changes belong together: removal later looks the contact up in managedContacts_ to
  // decide whether to lower the count.
  waitingContacts_.push_back(contact);
  managedContacts_.emplace(contact.primaryContact, view);
  ++openWindows_;
  return true;
}

void InstantPresenceWindowManager::removeWaitingContact(const Data::Directory::Contact& contact, bool alsoManaged) {
  const auto waiting = findWaiting(contact.primaryContact);
  // A contact that is not waiting is passed over, so the managed entry can still be removed after
  // the wait has ended.
  if (waiting != waitingContacts_.end()) waitingContacts_.erase(waiting);
  if (alsoManaged) removeManagedContact(contact);
}

void InstantPresenceWindowManager::removeManagedContact(const Data::Directory::Contact& contact) {
  const auto managed = findManaged(contact.primaryContact);
  // Keeps the count right when a removal is reported twice: with two windows open, the first call
  // lowers it to 1 and the second leaves it there.
  if (managed == managedContacts_.end()) return;
  managedContacts_.erase(managed);
  --openWindows_;
}

}  // namespace UI
}  // namespace VRQ
