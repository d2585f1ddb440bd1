#include "UI/Park/ParkListWnd.h"

#include <cwchar>

#include "Controller/Calls/ParkingCallController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "UI/Park/ParkingCallDialog.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(ParkListWnd, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_TIMER()
  ON_NOTIFY(LVN_ITEMACTIVATE, ParkListWnd::Id::parkListGrid, &ParkListWnd::onItemActivate)
  END_MESSAGE_MAP()

  ParkListWnd::ParkListWnd(Controller::ParkListController* controller, unsigned long windowId)
      : ManagedWindow(controller) {
    VRQ_TRACE_FUNCTION_ARGS("windowId=" << windowId);
    VRQ_ASSERT(controller_ != NULL);
    create();
  }

ParkListWnd::~ParkListWnd() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) controller_->removeEnabledFeaturesListener(this);
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL ParkListWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Neither resized nor maximised: the skin fixes the size and draws the
  // title and the close and minimise boxes itself.
  cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CAPTION);
  cs.style |= WS_POPUP | WS_BORDER | WS_MINIMIZEBOX;
  return SkinFrameWnd::PreCreateWindow(cs);
}

int ParkListWnd::OnCreate(LPCREATESTRUCT cs) {
  ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateParkListWndException>("Parked Call List Window creation failed.", [this] {
    createChildren(this, child(hangupButton_, Id::parkListHangUpButton).onClick(&ParkListWnd::OnHangupButtonClicked),
                   child(retrieveButton_, Id::parkListRetrieveButton).onClick(&ParkListWnd::OnRetrieveButtonClicked),
                   child(transferButton_, Id::parkListTransferButton).onClick(&ParkListWnd::OnTransferButtonClicked),
                   child(imButton_, Id::parkListIMButton).onClick(&ParkListWnd::OnIMButtonClicked),
                   child(sendFileButton_, Id::parkListSendFileButton).onClick(&ParkListWnd::OnSendButtonClicked),
                   child(shareButton_, Id::parkListShareButton).onClick(&ParkListWnd::onShareButtonClicked),
                   child(grid_, Id::parkListGrid, 3, false));
  });
  SetTimer(kDurationTimer, kDurationPeriodMs, nullptr);
  if (controller_ != nullptr) {
    controller_->addHandler(this);
    // The buttons follow the features as they change, not only at start.
    controller_->addEnabledFeaturesListener(this);
  }
  return 0;
}

void ParkListWnd::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  onEnabledFeaturesChanged();
}

void ParkListWnd::onEnabledFeaturesChanged() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ == nullptr) return;
  const std::uint32_t features = controller_->getEnabledFeatures();
  sendFileButton_.enable((features & VRQ::Data::ServicePackage::SendFile) != 0);
  shareButton_.enable((features & VRQ::Data::ServicePackage::ParkedCallShare) != 0);
  imButton_.enable((features & VRQ::Data::ServicePackage::InstantMessaging) != 0);
}

std::wstring ParkListWnd::formatDuration(unsigned seconds) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%02u:%02u:%02u", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
  return text;
}

void ParkListWnd::OnTimer(UINT_PTR id) {
  for (SkinGrid::Item* item = grid_.getFirstItem(); item != nullptr; item = grid_.getSuccessor(item)) {
    SkinGrid::SubItem* duration = item->getSubItem(DURATION);
    duration->setUserData(duration->getUserData() + 1);
    duration->setText(formatDuration(duration->getUserData()));
  }
  Default();
  (void)id;
}

void ParkListWnd::onNewParkedCall(const Net::RemotePartyInfo& party, std::uint32_t id) {
  SkinGrid::Item* item = grid_.addItem();
  item->setUserData(id);
  item->getSubItem(CALLER)->setText(controller_->callerName(party));
  std::wstring callee = party.getAssistedUser();
  if (callee.empty()) callee = controller_->getUsername();
  item->getSubItem(CALLEE)->setText(callee);
  SkinGrid::SubItem* duration = item->getSubItem(DURATION);
  duration->setUserData(0);
  duration->setText(formatDuration(0));
  // A call parked comes by itself: the list comes to the front without
  // taking the keyboard from the window the person uses.
  if (controller_->getParkedCallCount() > 0) showView(IManagedView::SHOW_UNASKED);
}

void ParkListWnd::onRetrievedParkedCall(std::uint32_t id) {
  grid_.removeItems(id);
  if (controller_->getParkedCallCount() == 0) showView(IManagedView::HIDE);
}

void ParkListWnd::onParkedCallSelected(std::uint32_t id) {
  if (id == 0) return;
  if (SkinGrid::Item* item = grid_.findItem(id)) grid_.setSelected(item);
  ShowWindow(SW_RESTORE);
}

bool ParkListWnd::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("ParkListWnd::state=" << state);
  if (state == IManagedView::SHOW_UNASKED) {
    if (controller_ == nullptr || controller_->getParkedCallCount() == 0) return false;
    // Restored where it was minimised, and without the keyboard while
    // another window is in use.
    if (IsIconic() && ::GetActiveWindow() != nullptr) ShowWindow(SW_SHOWNOACTIVATE);
    if (showBesideTheActiveWindow(*this)) return false;
    state = IManagedView::SHOW;
  }
  if (state != IManagedView::SHOW) return showManagedWindow(*this, state, ShowMode::InPlace, ShowStates::ShowAndHide);
  if (controller_ == nullptr || controller_->getParkedCallCount() == 0) return false;
  const bool iconic = IsIconic() != FALSE;
  SetForegroundWindow();
  ShowWindow(iconic ? SW_SHOWNORMAL : SW_SHOW);
  return false;
}

void ParkListWnd::OnClose() { showView(IManagedView::HIDE); }

// The six actions act on the selected row; none selected, nothing happens.
void ParkListWnd::act(void (Controller::ParkListController::*action)(std::uint32_t)) {
  const SkinGrid::Item* item = grid_.getSelectedItem();
  if (item != nullptr && controller_ != nullptr) (controller_->*action)(item->getUserData());
}

void ParkListWnd::OnRetrieveButtonClicked() { act(&Controller::ParkListController::retrieveCall); }
void ParkListWnd::OnHangupButtonClicked() { act(&Controller::ParkListController::hangupCall); }
void ParkListWnd::OnTransferButtonClicked() { act(&Controller::ParkListController::transferCall); }
void ParkListWnd::OnIMButtonClicked() { act(&Controller::ParkListController::sendIM); }
void ParkListWnd::OnSendButtonClicked() { act(&Controller::ParkListController::sendFile); }
void ParkListWnd::onShareButtonClicked() { act(&Controller::ParkListController::share); }

void ParkListWnd::onItemActivate(NMHDR* /*header*/, LRESULT* result) {
  OnRetrieveButtonClicked();
  if (result != nullptr) *result = 0;
}

void registerParkListViews(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new Controller::ParkListController;
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new ParkListWnd(static_cast<Controller::ParkListController*>(creation.controller), creation.newId);
  };
  views.registerViewKind(Controller::ParkListController::kViewId, kind);

  ViewKind parking;
  parking.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new Controller::ParkingCallController(Controller::ClientData::ofRun(),
                                                 static_cast<std::wstring*>(creation.controllerData));
  };
  parking.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new ParkingCallDialog(static_cast<Controller::ParkingCallController*>(creation.controller),
                                 creation.parentWindow);
  };
  views.registerViewKind(ParkingCallDialog::Id::parkingCallDialogID, parking);
}

}  // namespace UI
}  // namespace VRQ
