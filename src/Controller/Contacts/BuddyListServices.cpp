/*
 * Hands the contact controllers' requests on to the view manager, the message-box functions, the
 * instant-presence windows and the mail program. The forwards are virtual, so a substitute can
 * record a request instead of opening a window. releaseView and showTooManyContactsBox are built
 * on those virtuals and therefore reach the substitute too. Work that must not run inside a
 * notification goes through queueModal, which puts it on a queue.
 */
#include "Controller/Contacts/BuddyListServices.h"

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"
#include "Misc/ActionQueue.h"
#include "ViewKit/Dialogs/InstantPresenceWindowManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/UrlKinds.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

namespace {

// A mailto address list: characters that would start a header or a
// fragment of the URL stay part of the address.
std::wstring mailtoList(const std::list<std::wstring>& addresses) {
  std::wstring out;
  for (const std::wstring& address : addresses) {
    // Skipping empties here, and writing the comma only once something is in the list, keeps stray
    // commas out: "a@x", "", "b@y" gives "a@x,b@y".
    if (address.empty()) continue;
    if (!out.empty()) out += L',';
    for (wchar_t c : address) {
      // The comma is escaped because a bare one separates addresses, and the percent sign because
      // a bare one would be read as the start of an escape. A space becomes %20, so "a b@x" gives
      // "a%20b@x".
      if (c == L'?' || c == L'&' || c == L'#' || c == L'%' || c == L',' || iswspace(c)) {
        wchar_t hex[8];
        swprintf(hex, 8, L"%%%02X", static_cast<unsigned>(c) & 0xFFu);
        out += hex;
      } else {
        out += c;
      }
    }
  }
  return out;
}

}  // namespace

BuddyListServices::~BuddyListServices() = default;

unsigned long BuddyListServices::createView(unsigned long viewId, void* data) {
  return UI::ViewManager::instance().createView(viewId, data, true);
}

void BuddyListServices::showView(unsigned long viewId, int showState) {
  UI::ViewManager::instance().showView(viewId, showState);
}

void BuddyListServices::destroyView(unsigned long viewId) { UI::ViewManager::instance().destroyView(viewId, false); }

void BuddyListServices::closeView(unsigned long viewId) { UI::ViewManager::instance().closeView(viewId); }

void BuddyListServices::removeController(unsigned long viewId) {
  UI::ViewManager::instance().removeController(viewId);
}

// The order matters: the callback is asked only after destroyView, and the controller is taken off
// the manager only when the callback is absent or answers false. On a false return the controller
// is still registered, and removing it later is left to the caller.
bool BuddyListServices::releaseView(unsigned long viewId, const std::function<bool()>& controllerOutlivesView) {
  destroyView(viewId);
  if (controllerOutlivesView && controllerOutlivesView()) return false;
  removeController(viewId);
  return true;
}

int BuddyListServices::showModalDialog(unsigned long dialogId, IController* parent, void* data) {
  return UI::ViewManager::instance().showModalDialog(dialogId, parent, data);
}

bool BuddyListServices::canOpenMoreSmsWindows() { return UI::ViewManager::instance().canOpenMoreSmsWindows(); }

int BuddyListServices::messageBox(IController* parent, const std::wstring& text, const std::wstring& title, int type,
                                  int icon) {
  return VRQ::messageBox(parent, text, title, type, icon);
}

int BuddyListServices::messageBox(IController* parent, const std::wstring& text, const std::wstring& title, int type,
                                  int icon, const std::wstring& checkBoxText, bool& checked) {
  const MessageBoxResult answer = VRQ::messageBox(parent, text, title, type, icon, checkBoxText, false, 0);
  // Written whatever the answer was, so a caller that should honour the tick only on OK or Yes has
  // to look at the result first.
  checked = answer.checkBoxValue;
  return answer.result;
}

void BuddyListServices::infoBox(const std::wstring& text, const std::wstring& title, int icon, int key) {
  VRQ::infoBox(text, title, icon, static_cast<InfoBoxKeys::Enum>(key));
}

void BuddyListServices::showNotConnectedBox() { VRQ::showNotConnectedBox(); }

void BuddyListServices::showInvalidAddressBox() { VRQ::showInvalidAddressBox(); }

bool BuddyListServices::requestInstantPresence(const VRQ::Data::Directory::Contact& contact) {
  return UI::InstantPresenceWindowManager::instance().addWaitingContact(contact);
}

// The caller gets no sign of dropped work beyond the trace, so nothing may depend on the work
// having run.
void BuddyListServices::queueModal(const VRQ::Functor& work) {
  ActionQueue* queue = uiUtilsRecursiveQueue();
  if (queue == nullptr) {
    VRQ_TRACE_ERROR("BuddyListServices::queueModal(): no queue for modal work; it is dropped");
    return;
  }
  queue->push_back(work, 5);
}

bool BuddyListServices::verifyConnection() { return VRQ::verifyConnection(); }

void BuddyListServices::showTooManyContactsBox(IController* parent, int maximum) {
  const bool connected = VRQ::Data::ConnectionManager::instance().getConnectionStatus();
  // The limit is turned into a string first and that string is put into the translated text, so
  // 200 arrives there as "200".
  const std::wstring text =
      formatString(Data::text(connected ? L"DIRECTORYDOCK_TOOMANYCONTACTS" : L"DIRECTORYDOCK_TOOMANYCONTACTSOFFLINE"),
                   formatString(std::wstring(L"%d"), maximum));
  messageBox(parent, text, L"DIRECTORYDOCK_TOOMANYCONTACTSTITLE", 0, 0);
}

void BuddyListServices::sendEmail(const std::list<std::wstring>& addresses) {
  const std::wstring list = mailtoList(addresses);
  // Reached with nothing when no address was given or all were empty; no mail program is started
  // then.
  if (list.empty()) return;
  if (!VRQ::sendEmail(L"mailto:" + list)) VRQ_TRACE_ERROR("No mail program for " << list);
}

}  // namespace Controller
}  // namespace VRQ
