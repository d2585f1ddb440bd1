/*
 * Tells the view manager how to make the group editor, the quick-dial editor and the quick-dial
 * entry dialog. Each view kind pairs two factories under one view id: the first makes the
 * controller, the second builds the window around the controller it finds in the creation data.
 */
#include "UI/Contacts/ContactViews.h"

#include "Controller/Contacts/EditGroupsController.h"
#include "Controller/Contacts/EditQuickDialsController.h"
#include "UI/Contacts/AddEditQuickDialWindow.h"
#include "UI/Contacts/EditGroupsWindow.h"
#include "UI/Contacts/EditQuickDialsWindow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

// The factories hold the manager by reference, so it must outlive them.
void registerContactEditorViews(ViewManager& views) {
  ViewKind groups;
  groups.makeController = [&views](const ViewCreation&) -> Controller::IController* {
    return new Controller::EditGroupsController(views, Controller::ClientData::ofRun());
  };
  // The cast is unchecked: it holds because makeController of the same kind makes this very type.
  // Change both together.
  groups.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    return new EditGroupsWindow(static_cast<Controller::EditGroupsController*>(creation.controller), &views);
  };
  views.registerViewKind(Controller::EditGroupsController::Id::editGroupsWindowID, groups);

  ViewKind quickDials;
  quickDials.makeController = [&views](const ViewCreation&) -> Controller::IController* {
    return new Controller::EditQuickDialsController(views, Controller::ClientData::ofRun());
  };
  quickDials.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new EditQuickDialsWindow(static_cast<Controller::EditQuickDialsController*>(creation.controller));
  };
  views.registerViewKind(Controller::EditQuickDialsController::kViewId, quickDials);

  ViewKind entry;
  entry.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new Controller::AddEditQuickDialController();
  };
  // Whoever opens this dialog must pass a QuickDialContacts as the controller data, since the cast
  // cannot verify it; the window edits that entry in place.
  entry.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new AddEditQuickDialWindow(
        static_cast<int>(creation.viewId), static_cast<Controller::AddEditQuickDialController*>(creation.controller),
        creation.parentWindow, static_cast<Data::UserPrefs::QuickDialContacts*>(creation.controllerData));
  };
  views.registerViewKind(Controller::EditQuickDialsController::kEntryDialogId, entry);
}

}  // namespace UI
}  // namespace VRQ
