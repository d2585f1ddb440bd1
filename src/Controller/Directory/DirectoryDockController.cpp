/*
 * Links the dock's buttons to the directory controller held as a member. Commands go down to that
 * controller, or open a window through the services; its reports of what the selection allows come
 * back through the handler interface and are relayed to the dock's update handlers. Both event
 * sources are joined in viewAttached and left in viewDetached, so reports flow between those two
 * calls. The button rules are static functions of their arguments, apart from one overload that
 * reads the settings and the directory itself.
 */
#include "Controller/Directory/DirectoryDockController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/Command.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::Directory;

namespace {
// The import number must stay equal to ImportContactsController::VIEW_ID, also 6014.
enum { editGroupsWindowID = 6001, importContactsWindowID = 6014 };

// A view that could not be created comes back as kNoView and is not shown.
void openView(BuddyListServices& services, unsigned long viewId) {
  const unsigned long view = services.createView(viewId, nullptr);
  if (view != BuddyListServices::kNoView) services.showView(view, UI::IManagedView::SHOW);
}
}  // namespace

// directoryController_ is declared before data_ and services_ and so is built first; that is why
// it gets the constructor's parameters and not the members.
DirectoryDockController::DirectoryDockController(const ClientData& data, BuddyListServices& services)
    : directoryController_(data, services, this), data_(data), services_(services) {}

DirectoryDockController::~DirectoryDockController() = default;

void DirectoryDockController::viewAttached() {
  directoryController_.dirConEventHandlers_.add(this);
  data_.directory.addXDMListsInfoHandler(this);
}

// Mirrors viewAttached: a handler added there and not removed here would go on being called after
// the view has gone.
void DirectoryDockController::viewDetached() {
  directoryController_.dirConEventHandlers_.remove(this);
  data_.directory.removeXDMListsInfoHandler(this);
}

void DirectoryDockController::addContact() { directoryController_.addContact(); }
void DirectoryDockController::editContacts() { directoryController_.editContacts(); }
void DirectoryDockController::deleteContacts() { directoryController_.deleteContacts(); }
void DirectoryDockController::activateContacts() { directoryController_.activateContacts(); }
void DirectoryDockController::sendEmail() { directoryController_.sendContactEmail(); }
void DirectoryDockController::editGroups() { openView(services_, editGroupsWindowID); }
void DirectoryDockController::importContacts() { openView(services_, importContactsWindowID); }

void DirectoryDockController::getAddContactMenuItems(CommandNode& root) {
  getAddContactMenuItems(root, data_.imPlugins.getRegisterredIMPlugins());
}

// Appends to root without clearing it, so a second call on the same node doubles the items. The
// map's value is the label, while its key is bound into the action and names the plug-in to use.
// The actions point at directoryController_, so the menu must not outlive this object.
void DirectoryDockController::getAddContactMenuItems(CommandNode& root,
                                                     const std::map<std::wstring, std::wstring>& plugins) {
  CommandNode own;
  own.defaultValues();
  own.id = 0;
  own.text = VRQ::Data::text(L"DIRECTORYDOCK_ADDCONTACT_KRV_MESSENGER_LABEL");
  own.action = makeFunctor(&directoryController_, &DirectoryController::addContact);
  root.children.push_back(own);
  int id = 0;
  for (const auto& plugin : plugins) {
    CommandNode item;
    item.defaultValues();
    item.id = id++;
    item.text = plugin.second;
    item.action = makeFunctor(&directoryController_, &DirectoryController::performAddExternalContactAction, plugin.first);
    root.children.push_back(item);
  }
}

// Marks "true" and "FALSE" give true at the second entry; an empty list gives false.
bool DirectoryDockController::displayContactRequestButton(bool usePresenceLists,
                                                          const std::vector<VRQ::Net::XCAPTypes::ListEntry>& pending) {
  if (!usePresenceLists) return false;
  for (const auto& entry : pending)
    if (equalsIgnoreCase(entry.text, L"false")) return true;
  return false;
}

// The pending list is not fetched when presence lists are switched off.
bool DirectoryDockController::displayContactRequestButton() {
  const bool usePresenceLists = VRQ::Data::KeswinIni::instance().usePresenceLists;
  return usePresenceLists && displayContactRequestButton(true, Directory::instance().getPendingList());
}

// Starts from fresh defaults, so refreshEnabled comes back true whatever the lists' state was
// before.
DirectoryDockController::ListButtons DirectoryDockController::listButtonsForFeatures(bool usePresenceLists,
                                                                                    std::uint32_t features,
                                                                                    bool requestWaiting) {
  ListButtons buttons;
  buttons.refreshShown = usePresenceLists && (features & VRQ::Data::ServicePackage::Presence) != 0;
  buttons.contactRequestShown = requestWaiting;
  return buttons;
}

// refreshShown passes through untouched. With a request waiting, state 2 disables refresh and
// hides the request button; state 0 brings both back.
DirectoryDockController::ListButtons DirectoryDockController::listButtonsForLists(int listState, bool requestWaiting,
                                                                                 ListButtons current) {
  const bool unusable = listState == 1 || listState == 2;
  current.refreshEnabled = !unusable;
  current.contactRequestShown = !unusable && requestWaiting;
  return current;
}

void DirectoryDockController::onDeleteContactEnabled(bool enabled) {
  dockUpdateHandlers_.callHandlers(&IDirectoryDockUpdateHandler::onDeleteContactEnabled, enabled);
}
void DirectoryDockController::onEditContactEnabled(bool enabled) {
  dockUpdateHandlers_.callHandlers(&IDirectoryDockUpdateHandler::onEditContactEnabled, enabled);
}
void DirectoryDockController::onActivateContactEnabled(bool enabled) {
  dockUpdateHandlers_.callHandlers(&IDirectoryDockUpdateHandler::onActivateContactEnabled, enabled);
}
void DirectoryDockController::onSendEmailEnabled(bool enabled) {
  dockUpdateHandlers_.callHandlers(&IDirectoryDockUpdateHandler::onSendEmailEnabled, enabled);
}

// The list number is dropped, so handlers have to query the lists again themselves.
void DirectoryDockController::onListsChanged(int) { xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate); }

}  // namespace Controller
}  // namespace VRQ
