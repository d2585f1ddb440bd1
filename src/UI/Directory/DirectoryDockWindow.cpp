/*
 * Builds the dock's child windows, passes button clicks to the controller and turns controller,
 * feature and list updates into button states. OnCreate makes the children first and then
 * registers the window for updates; the destructor undoes the registration before the window goes.
 * The refresh and contact request buttons have two sources, enabled features and the state of the
 * presence lists, and both end in applyListButtons. The controller must outlive the window, and
 * closeWindow and the destructor rely on that order.
 */
#include "UI/Directory/DirectoryDockWindow.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqmisc/Command.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using VRQ::Controller::DirectoryDockController;

// Only the four buttons created one by one in OnCreate are routed here. The others get their
// handler through onClick when they are created, so a button needs one of the two routes.
BEGIN_MESSAGE_MAP(DirectoryDockWindow, SkinDockClient)
ON_WM_CREATE()
ON_BN_CLICKED(DirectoryDockWindow::Id::directoryDockDeleteContactButton,
              &DirectoryDockWindow::onDeleteContactButtonClicked)
ON_BN_CLICKED(DirectoryDockWindow::Id::directoryDockEditContactButton, &DirectoryDockWindow::onEditContactButtonClicked)
ON_BN_CLICKED(DirectoryDockWindow::Id::directoryDockActivateContactButton,
              &DirectoryDockWindow::onActivateContactButtonClicked)
ON_BN_CLICKED(DirectoryDockWindow::Id::directoryDockEmailButton, &DirectoryDockWindow::onSendEmailButtonClicked)
END_MESSAGE_MAP()

DirectoryDockWindow::DirectoryDockWindow(DirectoryDockController* controller, IDockServer* dockServer)
    : ManagedWindow(controller, Id::directoryDockWindowID, dockServer),
      directoryView_(controller != nullptr ? controller->getDirectoryController() : nullptr) {
  // The member initialisers tolerate a null controller so that the assertion below is reached. The
  // directory view already has its controller when create() runs.
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
  VRQ_ASSERT(controller_ != 0);
  create();
}

DirectoryDockWindow::~DirectoryDockWindow() {
  // `listening_` is set only after OnCreate has registered everything, so a window whose creation
  // stopped earlier removes nothing. The removal comes before DestroyWindow so that no update
  // reaches buttons that are already gone.
  if (listening_ && controller_ != nullptr) {
    controller_->removeEnabledFeaturesListener(this);
    controller_->dockUpdateHandlers_.remove(this);
    controller_->removeIXCAPUpdateHandler(this);
    controller_->viewDetached();
  }
  // Destroyed here, while the members and the overrides of this class still exist to handle the
  // closing messages.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int DirectoryDockWindow::OnCreate(LPCREATESTRUCT createStruct) {
  // Returning -1 from a WM_CREATE handler makes Windows abandon the creation.
  if (SkinDockClient::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateDirectoryDockWindowException>("DirectoryDockWindow creation failed.", [this] {
    createChildren(
        this, child(directoryView_, Id::directoryViewID, 0, true),
        child(addButton_, Id::directoryDockAddContactButton).onClick(&DirectoryDockWindow::onAddContactButtonClicked));
    // These four start disabled and are switched by the onXxxEnabled callbacks once the controller
    // reports what is possible. The last branch of the id choice catches everything else, so a
    // button added to this list needs its own branch or it would be given the e-mail id.
    for (auto* b : {&deleteButton_, &editButton_, &activateButton_, &emailButton_}) {
      const int id = b == &deleteButton_     ? Id::directoryDockDeleteContactButton
                     : b == &editButton_     ? Id::directoryDockEditContactButton
                     : b == &activateButton_ ? Id::directoryDockActivateContactButton
                                             : Id::directoryDockEmailButton;
      b->create(this, id);
      b->EnableWindow(FALSE);
    }
    createChildren(
        this,
        child(editGroupsButton_, Id::directoryDockEditGroupsButton)
            .onClick(&DirectoryDockWindow::onEditGroupsButtonClicked),
        child(importButton_, Id::directoryDockImportContactsButton)
            .onClick(&DirectoryDockWindow::onImportContactsButtonClicked),
        child(addContactMenu_, Id::directoryDockAddContactContextMenu),
        child(moreButton_, Id::directoryDockMoreButton).onClick(&DirectoryDockWindow::onMoreButtonClicked),
        child(contactRequestButton_, Id::directoryDockContactRequestButton)
            .onClick(&DirectoryDockWindow::onContactRequestButtonClicked),
        child(refreshButton_, Id::directoryDockRefreshButton).onClick(&DirectoryDockWindow::onRefreshButtonClicked),
        child(moreContainer_, Id::directoryDockMoreContainer));
    // Both stay hidden until a feature or list update asks for them.
    contactRequestButton_.ShowWindow(SW_HIDE);
    refreshButton_.ShowWindow(SW_HIDE);
  });
  // Registration waits until all children exist, because the callbacks use the button windows at
  // once. The flag is set last, as the destructor takes it to mean that every registration was
  // made.
  if (controller_ != nullptr) {
    controller_->viewAttached();
    controller_->dockUpdateHandlers_.add(this);
    controller_->addEnabledFeaturesListener(this);
    controller_->addIXCAPUpdateHandler(this);
    listening_ = true;
  }
  return 0;
}

// An id that is not listed yields the e-mail button, not an error, so a new button must be added
// to the switch to be found.
SkinButton& DirectoryDockWindow::button(int id) {
  switch (id) {
    case Id::directoryDockActivateContactButton:
      return activateButton_;
    case Id::directoryDockAddContactButton:
      return addButton_;
    case Id::directoryDockDeleteContactButton:
      return deleteButton_;
    case Id::directoryDockEditContactButton:
      return editButton_;
    case Id::directoryDockEditGroupsButton:
      return editGroupsButton_;
    case Id::directoryDockImportContactsButton:
      return importButton_;
    case Id::directoryDockMoreButton:
      return moreButton_;
    case Id::directoryDockRefreshButton:
      return refreshButton_;
    case Id::directoryDockContactRequestButton:
      return contactRequestButton_;
    default: return emailButton_;
  }
}

// These four are called by the controller through the handler added in OnCreate; they change
// whether a button can be clicked, not whether it is shown.
void DirectoryDockWindow::onDeleteContactEnabled(bool enabled) { deleteButton_.EnableWindow(enabled); }
void DirectoryDockWindow::onEditContactEnabled(bool enabled) { editButton_.EnableWindow(enabled); }
void DirectoryDockWindow::onActivateContactEnabled(bool enabled) { activateButton_.EnableWindow(enabled); }
void DirectoryDockWindow::onSendEmailEnabled(bool enabled) { emailButton_.EnableWindow(enabled); }

// The enabled state is set even while the refresh button is hidden, so it is right when the button
// appears. The contact request button is only shown or hidden.
void DirectoryDockWindow::applyListButtons(const DirectoryDockController::ListButtons& buttons) {
  refreshButton_.ShowWindow(buttons.refreshShown ? SW_SHOW : SW_HIDE);
  refreshButton_.EnableWindow(buttons.refreshEnabled);
  contactRequestButton_.ShowWindow(buttons.contactRequestShown ? SW_SHOW : SW_HIDE);
}

void DirectoryDockWindow::onEnabledFeaturesChanged() {
  DirectoryDockController::ListButtons buttons = DirectoryDockController::listButtonsForFeatures(
      VRQ::Data::KeswinIni::instance().usePresenceLists, controller_->getEnabledFeatures(),
      DirectoryDockController::displayContactRequestButton());
  // Features decide only what is shown. The present enabled state is carried over, so a feature
  // change does not undo what the last list update set.
  buttons.refreshEnabled = refreshButton_.IsWindowEnabled() != FALSE;
  applyListButtons(buttons);
}

// Works out the buttons from the state of the presence lists. What is shown now goes in as
// `current`, since the new state may depend on it.
void DirectoryDockWindow::onXCAPUpdate() {
  DirectoryDockController::ListButtons current;
  // IsWindowVisible also looks at the parent windows, so in a hidden dock the button counts as not
  // shown.
  current.refreshShown = refreshButton_.IsWindowVisible() != FALSE;
  applyListButtons(DirectoryDockController::listButtonsForLists(VRQ::Data::Directory::instance().getListState(),
                                                                DirectoryDockController::displayContactRequestButton(),
                                                                current));
}

bool DirectoryDockWindow::showView(int showState) {
  // When showDockView reports true, the request is finished and neither the focus nor the buttons
  // are touched.
  if (showDockView(showState)) return true;
  // Opened by the person to look someone up: what they type goes into the
  // search field. Shown by itself, it leaves the keyboard where it is.
  if (showState == IManagedView::SHOW && directoryView_.searchEdit().GetSafeHwnd() != nullptr &&
      directoryView_.searchEdit().IsWindowVisible())
    directoryView_.searchEdit().SetFocus();
  // Brings the buttons up to date with the lists each time the dock is shown this way.
  onXCAPUpdate();
  return false;
}

// The controller pointer is copied first, so that no member of this window is read after
// destroyView. The controller is deleted last because the destructor still unregisters from it.
void DirectoryDockWindow::closeWindow() {
  VRQ_ASSERT(controller_ != NULL);
  Controller::BuddyListServices& services = Controller::ClientContext::current().buddyList();
  DirectoryDockController* controller = controller_;
  services.destroyView(Id::directoryDockWindowID);
  services.removeController(Id::directoryDockWindowID);
  delete controller;
}

// With messaging plug-ins registered there is more than one way to add a contact, so a menu offers
// the choice; with none, the controller is asked directly.
void DirectoryDockWindow::onAddContactButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (!VRQ::Data::IMPluginManager::instance().getRegisterredIMPlugins().empty())
    showAddContactContextMenu();
  else
    controller_->addContact();
}

// The menu is built anew for each click, so it follows the controller's current commands. It opens
// at the cursor, and without a cursor position it does not open.
void DirectoryDockWindow::showAddContactContextMenu() {
  CommandNode root;
  controller_->getAddContactMenuItems(root);
  POINT cursor;
  if (!GetCursorPos(&cursor)) {
    VRQ_TRACE_ERROR("Unable to find cursor position. GetLastError():" << GetLastError());
    return;
  }
  addContactMenu_.setCommand(root);
  addContactMenu_.showContextMenu(cursor);
}

void DirectoryDockWindow::onMoreButtonClicked() { moreContainer_.popup(); }

// Limits how often the lists are asked again. The timer is restarted before the refresh, so a
// further click is ignored until it has run out once more.
void DirectoryDockWindow::onRefreshButtonClicked() {
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  if (directory.isPresenceRefreshTimerExpired()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "DirectoryDockWindow::onRefreshButtonClicked(): Refreshing presence states in the "
                                    "Favorites window");
    directory.reschedulePresenceRefreshTimer();
    directory.refreshSubscriptionToLists();
  } else {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "DirectoryDockWindow::onRefreshButtonClicked(): Presence Refresh Timer has not "
                                    "been expired yet: Ignoring the action");
  }
}

void DirectoryDockWindow::onContactRequestButtonClicked() {
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "DirectoryDockWindow::onContactRequestButtonClicked(): opening the presence authorization for lists window");
  Controller::BuddyListServices& services = Controller::ClientContext::current().buddyList();
  const unsigned long view = services.createView(Id::presenceAuthorizationForListsWindowID, nullptr);
  // createView can yield no view, and then there is nothing to show.
  if (view != Controller::BuddyListServices::kNoView) services.showView(view, IManagedView::SHOW);
}

// This handler and those below only pass the click on; what it applies to is left to the
// controller.
void DirectoryDockWindow::onDeleteContactButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  controller_->deleteContacts();
}
void DirectoryDockWindow::onEditContactButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  controller_->editContacts();
}
void DirectoryDockWindow::onActivateContactButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  controller_->activateContacts();
}
void DirectoryDockWindow::onEditGroupsButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  controller_->editGroups();
}
void DirectoryDockWindow::onImportContactsButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  controller_->importContacts();
}
void DirectoryDockWindow::onSendEmailButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  controller_->sendEmail();
}

// The two functions run later, when the view is requested: the controller is made first and
// reaches makeView through `creation.controller`. The main window is required because it becomes
// the dock server.
void registerDirectoryDockView(ViewManager& views) {
  ViewKind kind;
  kind.needsMainWindow = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new DirectoryDockController(Controller::ClientData::ofRun(),
                                       Controller::ClientContext::given(creation.context).buddyList());
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    // A controller of another type casts to null, which the constructor's assertion reports.
    return new DirectoryDockWindow(dynamic_cast<DirectoryDockController*>(creation.controller), creation.mainWindow);
  };
  views.registerViewKind(DirectoryDockWindow::Id::directoryDockWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
