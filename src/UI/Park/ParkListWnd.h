#pragma once
// The parked-calls window: the caller, the callee and how long each call has
// been parked, with the actions on the selected one. It shows itself when a
// call is parked and hides when the last one is gone; closing only hides it.

#include <cstdint>
#include <string>

#include "Controller/Calls/ParkListController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinGrid.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class ViewManager;

class ParkListWnd : public ManagedWindow<SkinFrameWnd, Controller::ParkListController>,
                    public Controller::ParkListController::IParkListHandler,
                    public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  using Id = Skin::ControlId;
  enum Column { CALLER, CALLEE, DURATION };
  static constexpr UINT_PTR kDurationTimer = 1;
  static constexpr UINT kDurationPeriodMs = 1000;

  ParkListWnd(Controller::ParkListController* controller, unsigned long windowId);
  ~ParkListWnd() override;

  bool showView(int state) override;
  void onNewParkedCall(const Net::RemotePartyInfo& party, std::uint32_t id) override;
  void onRetrievedParkedCall(std::uint32_t id) override;
  void onParkedCallSelected(std::uint32_t id) override;
  void onEnabledFeaturesChanged() override;
  void doneSkinning() override;

  // The duration as the list shows it: hours of the last started day.
  static std::wstring formatDuration(unsigned seconds);

  SkinButton retrieveButton_;
  SkinButton hangupButton_;
  SkinButton transferButton_;
  SmartCollapsible<SkinButton> imButton_;
  SmartCollapsible<SkinButton> sendFileButton_;
  SmartCollapsible<SkinButton> shareButton_;
  SkinGrid grid_;

  afx_msg void OnRetrieveButtonClicked();
  afx_msg void OnHangupButtonClicked();
  afx_msg void OnTransferButtonClicked();
  afx_msg void OnIMButtonClicked();
  afx_msg void OnSendButtonClicked();
  afx_msg void onShareButtonClicked();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void onItemActivate(NMHDR* header, LRESULT* result);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  DECLARE_MESSAGE_MAP()

 private:
  void act(void (Controller::ParkListController::*action)(std::uint32_t));
};

// The view manager's rows of the parked-calls window and the park dialog.
void registerParkListViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
