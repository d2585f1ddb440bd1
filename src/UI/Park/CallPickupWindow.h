#pragma once
// The dockable call-pickup window: the calls that may be picked up (those
// of the user's active groups, of one group, or a directed or targeted
// answer), or a list of pickup groups to choose from, with the buttons that
// pick up or open the selection, ask for another user or group, and go back
// to the user's own groups.

#include <map>
#include <string>
#include <vector>

#include "Controller/Calls/CallPickupController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinGrid.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/CallPickupManager.h"

namespace VRQ {
namespace UI {

class ViewManager;

class CallPickupWindow : public ManagedWindow<SkinDockClient, Controller::CallPickupController>,
                         public Controller::CallPickupController::IGroupPickupInfoUpdatedHandler,
                         public Controller::CallPickupController::IAdHocPickupInfoUpdatedHandler {
 public:
  using Id = Skin::ControlId;
  // What the call list shows.
  enum Mode { AllActiveGroups = 0, OneGroup = 1, AdHocAnswer = 2 };
  // The group list's images: other, active, and both selected.
  enum GroupImage { OtherGroup = 0, ActiveGroup = 1, OtherGroupSelected = 2, ActiveGroupSelected = 3 };

  CallPickupWindow(Controller::CallPickupController* controller, IDockServer* dockServer);
  ~CallPickupWindow() override;

  bool showView(int state) override;
  void tellView(void* what) override;
  void doneSkinning() override;
  void closeWindow() override;

  void handleGroupPickupInfoUpdated() override;
  void handleDirectedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>& entries,
                                           const std::wstring& group) override;
  void handleTargetedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>& entries,
                                           const std::wstring& contact) override;

  // The typed user or group id resolved to a pickup.
  void onCallPickupWithId(const std::wstring& text);
  void adhocPickupCallInfoTimeout();

  int mode() const { return mode_; }
  const std::wstring& target() const { return target_; }
  bool adHocTimerPending() const { return adHocTimer_ != nullptr; }
  // Whether the call list is the one on top (else the group list).
  bool callListOnTop() const { return callListOnTop_; }

  SkinButton retrieveButton_;
  SkinButton anotherRetrieveButton_;
  SmartCollapsible<SkinButton> backToGroupsButton_;
  SkinGrid groupList_;
  SkinGrid callList_;

  afx_msg void onRetrieveButton();
  afx_msg void onAnotherRetrieveButton();
  afx_msg void onBackToMyGroupsButton();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void onListExtItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void onListItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void onListItemDBClicked(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void updatePickupCallListView(const std::vector<Data::CallPickupEntry>& entries, const std::wstring& target);
  void adHocAnswer(const std::vector<Data::CallPickupEntry>& entries, const std::wstring& name);
  // An active group's calls (with group pickup), else a directed request,
  // else the not-authorized box.
  void openGroup(const std::wstring& name, bool active);
  void onCallPickup(SkinGrid::Item* item);
  void showCallList();
  void showGroupList();
  void displayWarningForNoIncomingCalls(const std::wstring& name);
  void displayWarningForAdHocPickupInfo();
  void notAuthorized(const std::wstring& name);

  std::map<SkinGrid::Item*, std::wstring> groupIds_;
  int mode_ = AllActiveGroups;
  std::wstring target_;
  std::map<SkinGrid::Item*, Data::CallPickupEntry> callMap_;
  Timer* adHocTimer_ = nullptr;
  bool callListOnTop_ = true;
  bool attached_ = false;
  TimerScheduler scheduler_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

void registerCallPickupViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
