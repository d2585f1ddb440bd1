/*
 * Ties one dock panel to its controller in both directions: clicks go to the controller, and three
 * callback interfaces bring its updates back to the buttons. The buttons, menu, popup and
 * directory view are plain members, so they live exactly as long as this object. The controller is
 * held by pointer and has to stay alive until the destructor has unregistered from it.
 */
#pragma once
// The directory dock: the directory view over the whole panel and a strip of
// small buttons below it (add contact, e-mail, more with import, edit groups
// and delete, refresh of the presence lists, contact requests).

#include "Controller/Directory/DirectoryDockController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinPopupContainer.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Directory/DirectoryView.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class ViewManager;

// The object registers its own address with the controller under each of the three interfaces, so
// each registration needs its matching removal.
class DirectoryDockWindow : public ManagedWindow<SkinDockClient, Controller::DirectoryDockController>,
                            public VRQ::Controller::DirectoryDockController::IDirectoryDockUpdateHandler,
                            public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                            public VRQ::Controller::DirectoryDockController::IXCAPUpdate {
 public:
  using Id = Skin::ControlId;

  DirectoryDockWindow(VRQ::Controller::DirectoryDockController* controller, IDockServer* dockServer);
  ~DirectoryDockWindow() override;

  bool showView(int showState) override;
  // Also deletes the controller, so callers must not use it afterwards.
  void closeWindow() override;

  // The controller calls these to enable or disable single buttons.
  void onDeleteContactEnabled(bool enabled) override;
  void onEditContactEnabled(bool enabled) override;
  void onActivateContactEnabled(bool enabled) override;
  void onSendEmailEnabled(bool enabled) override;
  void onEnabledFeaturesChanged() override;
  void onXCAPUpdate() override;

  DirectoryView& directoryView() { return directoryView_; }
  // Finds a button by control id; an unknown id gives the e-mail button.
  SkinButton& button(int id);

  afx_msg void onAddContactButtonClicked();
  afx_msg void onMoreButtonClicked();
  afx_msg void onRefreshButtonClicked();
  afx_msg void onContactRequestButtonClicked();
  afx_msg void onDeleteContactButtonClicked();
  afx_msg void onEditContactButtonClicked();
  afx_msg void onActivateContactButtonClicked();
  afx_msg void onEditGroupsButtonClicked();
  afx_msg void onImportContactsButtonClicked();
  afx_msg void onSendEmailButtonClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  DECLARE_MESSAGE_MAP()

 private:
  void showAddContactContextMenu();
  // The one place that changes the refresh and contact request buttons after creation.
  void applyListButtons(const VRQ::Controller::DirectoryDockController::ListButtons& buttons);

  SkinButton activateButton_;
  SkinButton addButton_;
  SkinButton deleteButton_;
  SkinButton editButton_;
  SkinButton editGroupsButton_;
  SkinButton importButton_;
  SkinButton moreButton_;
  SkinButton refreshButton_;
  SkinButton contactRequestButton_;
  SkinButton emailButton_;
  SkinPopupContainer moreContainer_;
  // Gets its controller from the dock's controller in the constructor, before any window exists.
  DirectoryView directoryView_;
  SkinDynamicMenu addContactMenu_;
  // True once OnCreate has made all registrations; tells the destructor whether to remove them.
  bool listening_ = false;
};

// Makes the view manager build the dock on request.
void registerDirectoryDockView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
