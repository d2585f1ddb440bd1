// The call dock as the dock server of the docked calls: their rows in the
// call list, the active call, calls leaving (undocked or destroyed), and the
// dock following each call's status (row texts and images, precedence
// order, pickup and park).

#include <afxwin.h>

#include <ctime>

#include <kernel/thread.h>

#include "Controller/Calls/CallController.h"
#include "Controls/SkinComponentUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "UI/MainWindow/MainWindow.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {

enum CallStatus {
  kRinging = 3,
  kOfferedForPickup = 4,
  kBeingPickedUp = 5,
  kRetrievingParked = 15,
};

// The time a row was added, "9:05 AM" rather than "09:05 AM".
std::wstring rowTime() {
  const std::time_t now = _time64(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::wstring text = Data::ResourcesManager::instance().formatTime(L"%I:%M %p", local);
  if (!text.empty() && text[0] == L'0') text.erase(0, 1);
  return text;
}

}  // namespace

IDockedCall* CallDock::asCall(IDockClient* client) { return dynamic_cast<IDockedCall*>(client); }

HWND CallDock::windowOf(IDockClient* client) {
  CWnd* window = dynamic_cast<CWnd*>(client);
  return window != nullptr ? window->GetSafeHwnd() : nullptr;
}

int CallDock::getCallImageIndex(int status, bool conference) {
  switch (status) {
    case 1:
    case 2:
    case 10:
      return 0;
    case kOfferedForPickup:
    case kBeingPickedUp:
      return 5;
    case 8:
    case 9:
    case 13:
    case 14:
      return conference ? 4 : 2;
    default:
      break;
  }
  if (status > 17 || status < 0) return 0;
  return conference ? 3 : 1;
}

std::wstring CallDock::rowText(IDockedCall* call, bool withPrecedence) {
  std::wstring text = call->getCurrentDisplayName();
  if (withPrecedence) text += getPrecedenceSuffix(call);
  const std::wstring status = call->getCurrentStatus();
  if (showStatusInCallList_ && !status.empty()) text += L" - " + status;
  return text;
}

void CallDock::fillRow(SkinGrid::Item* row, IDockedCall* call, bool withPrecedence) {
  row->getSubItem(0)->setImageIndex(getCallImageIndex(call->getCurrentDisplayStatus(),
                                                      call->getCurrentConferenceStatus()));
  row->getSubItem(1)->setText(rowText(call, withPrecedence));
}

std::list<CallDock::DockedEntry>::iterator CallDock::findDocked(IDockClient* client) {
  for (auto it = dockedCalls_.begin(); it != dockedCalls_.end(); ++it)
    if (it->first == client) return it;
  return dockedCalls_.end();
}

std::list<CallDock::DockedEntry>::iterator CallDock::findDockedByRow(SkinGrid::Item* row) {
  for (auto it = dockedCalls_.begin(); it != dockedCalls_.end(); ++it)
    if (it->second == row) return it;
  return dockedCalls_.end();
}

bool CallDock::canDock(int, int, IDockClient* client) { return asCall(client) != nullptr; }

bool CallDock::isDocked(IDockClient* client) { return allCallViews_.count(client) != 0; }

bool CallDock::initiateDocking(int, int, IDockClient* client) {
  VRQ_TRACE_FUNCTION_ARGS("client=" << static_cast<const void*>(client));
  IDockedCall* call = asCall(client);
  // Only docked calls live here; other panes stay where they are.
  if (call == nullptr) return false;
  newCallMode_ = false;
  updateVisbleContainers();
  if (!call->keepInDock()) return false;
  if (isDocked(client)) {
    auto entry = findDocked(client);
    if (entry != dockedCalls_.end()) {
      callList_.setSelected(entry->second);
    } else {
      for (const DockedEntry& pickup : pickupCalls_)
        if (pickup.first == client && pickup.second != nullptr) adHocPickupCallList_.setSelected(pickup.second);
    }
    return true;
  }
  if (dialCombo_.GetSafeHwnd() != nullptr) dialCombo_.updateNewCallList(false);
  adjustSeparatorsToScrollBar();
  allCallViews_.insert(client);
  SkinGrid::Item* row = nullptr;
  const int pickupType = call->getPickupCallType();
  if (pickupType == 0) {
    updateCallListSize(callList_, 1);
    row = callList_.addItem(false);
    dockedCalls_.emplace_front(client, row);
  } else if (pickupType == 1) {
    updateCallListSize(callList_, 1);
    row = callList_.addItem(true);
    dockedCalls_.emplace_back(client, row);
    pickupCalls_.emplace_back(client, nullptr);
  } else {
    pickupCalls_.emplace_back(client, nullptr);
  }
  if (!call->hasDockInfoListener(this)) call->addDockInfoListener(this);
  call->setCallDock(this);
  bool select = row != nullptr;
  if (row != nullptr) {
    fillRow(row, call, false);
    row->getSubItem(2)->setText(rowTime());
    // A parked call joining does not take the selection from another call.
    if (call->isParkedCall() && callList_.getSelectedItem() != nullptr) select = false;
  }
  client->dock(activeCallContainer_.GetSafeHwnd());
  if (select) {
    callList_.setSelected(row);
  } else if (SkinGrid::Item* selected = callList_.getSelectedItem()) {
    auto entry = findDockedByRow(selected);
    if (entry != dockedCalls_.end()) showDockedCall(entry->first);
  }
  updateCallListVisibility(callListMode_);
  return true;
}

bool CallDock::initiateUndocking(int x, int y, IDockClient* client) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y << " client=" << static_cast<const void*>(client));
  return removeClient(client, x, y, false);
}

void CallDock::notifyClientDestroyed(IDockClient* client) { removeClient(client, 0, 0, true); }

bool CallDock::removeClient(IDockClient* client, int x, int y, bool destroyed) {
  if (!isDocked(client)) return true;
  allCallViews_.erase(client);
  HWND window = windowOf(client);
  if (destroyed && window != nullptr) ::ShowWindow(window, SW_HIDE);
  IDockedCall* call = asCall(client);

  for (auto pickup = pickupCalls_.begin(); pickup != pickupCalls_.end(); ++pickup) {
    if (pickup->first != client) continue;
    bool left = false;
    Controller::CallController* controller = call != nullptr ? call->getCallController() : nullptr;
    const bool adHoc = controller != nullptr && controller->getCallInfo().pickupEntry.adHoc != 0;
    if (call != nullptr && adHoc && pickup->second != nullptr) {
      call->removeDockInfoListener(this);
      call->setCallDock(nullptr);
      if (!destroyed) client->undock(x, y);
      left = true;
    }
    if (pickup->second != nullptr) adHocPickupCallList_.removeItem(pickup->second);
    pickupCalls_.erase(pickup);
    if (left) {
      const bool rows = adHocPickupCallList_.getItemCount() > 0;
      if (destroyed && rows) adHocPickupCallList_.setSelected(0);
      updateCallListVisibility(rows ? callListMode_ : 0);
      updateVisbleContainers();
      return true;
    }
    break;
  }

  auto entry = findDocked(client);
  if (entry == dockedCalls_.end()) {
    if (destroyed) updateVisbleContainers();
    return false;
  }
  if (call != nullptr) {
    call->removeDockInfoListener(this);
    call->setCallDock(nullptr);
  }
  const bool wasActive = activeDockClient_ == client;
  callList_.removeItem(entry->second);
  updateCallListSize(callList_, 0);
  updateCallListVisibility(0);
  if (dialCombo_.GetSafeHwnd() != nullptr) dialCombo_.updateNewCallList(false);
  // A call leaving the dock takes its video along.
  if (call != nullptr) {
    if (call == currentVideoCall_) {
      collapseVideoControls(true);
      if (videoSlideOutWindow_ != nullptr) videoSlideOutWindow_->hide(true);
      videoWindows_.remote = videoImage_.GetSafeHwnd();
      currentVideoCall_ = nullptr;
    }
    videoLayouts_.erase(call);
  }
  adjustSeparatorsToScrollBar();
  dockedCalls_.erase(entry);
  if (!destroyed) client->undock(x, y);
  if (wasActive) {
    if (dockedCalls_.empty())
      activeDockClient_ = nullptr;
    else
      callList_.setSelected(dockedCalls_.front().second);
  }
  updateVisbleContainers();
  // After the switch to the new-call box: its size goes by the folded
  // container the dock grew by.
  fitActiveCallPanels();
  return true;
}

IDockedCall* CallDock::getActiveDockableCall() { return asCall(activeDockClient_); }

void CallDock::showDockedCall(IDockClient* client) {
  // A panel swapped under a pressing pointer would take the release meant
  // for one call's control, such as its Answer, from that call.
  if (client != activeDockClient_ && holdShownCall()) return;
  const bool known = allCallViews_.count(client) != 0;
  VRQ_ASSERT(allCallViews_.find(client) != allCallViews_.end());
  if (known) activeDockClient_ = client;
  if (Controller::ClientContext::current().callDockViews().fullScreenVideoShown()) return;
  for (IDockClient* other : allCallViews_)
    if (other != client && windowOf(other) != nullptr) ::ShowWindow(windowOf(other), SW_HIDE);
  if (IDockedCall* call = asCall(client)) {
    if (CallView* view = call->getCallView()) view->setCallDockHwnd(GetSafeHwnd());
  }
  if (known && windowOf(client) != nullptr)
    ::SetWindowPos(windowOf(client), HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
  fitActiveCallPanels();
  newCallMode_ = false;
  updateVisbleContainers();
  bringDockToUser();
  refreshControls();
}

void CallDock::showSelectedCall() {
  const bool pickups = callListMode_ == 1;
  SkinGrid& list = pickups ? adHocPickupCallList_ : callList_;
  SkinGrid::Item* selected = list.GetSafeHwnd() != nullptr ? list.getSelectedItem() : nullptr;
  if (selected == nullptr) return;
  for (const DockedEntry& entry : pickups ? pickupCalls_ : dockedCalls_) {
    if (entry.second != selected) continue;
    showDockedCall(entry.first);
    return;
  }
}

bool CallDock::holdShownCall() {
  // A call leaving the dock has no panel left to keep.
  IDockClient* shown = activeDockClient_;
  HWND panel = shown != nullptr && allCallViews_.count(shown) != 0 ? windowOf(shown) : nullptr;
  HWND capture = ::GetCapture();
  if (panel == nullptr || capture == nullptr || (capture != panel && !::IsChild(panel, capture))) return false;
  return shownCallHold_.holdWhilePressed(GetSafeHwnd(), [this] { showSelectedCall(); });
}

void CallDock::bringDockToUser() {
  CallDockViews& views = Controller::ClientContext::current().callDockViews();
  MainWindow* main = dynamic_cast<MainWindow*>(views.getMainWindow());
  if (main != nullptr && main->isDocked(this)) {
    if (Data::PreferencesManager::instance().getCallsPrefs().getCallNotificationType() != 0) return;
    if (main->IsIconic()) {
      main->ShowWindow(SW_RESTORE);
    } else if (!main->IsWindowVisible()) {
      HWND focus = ::GetFocus();
      main->showView(IManagedView::SHOW);
      if (focus != nullptr) ::SetFocus(focus);
    }
    const UINT flags = SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    main->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, flags | SWP_NOMOVE);
    views.applyAlwaysOnTop(main);
    int x = 0, y = 0, width = 0, height = 0;
    main->getBounds(x, y, width, height);
    // The nudge makes a window manager raise a window it would not otherwise.
    main->SetWindowPos(nullptr, x, y + 1, 0, 0, flags);
    main->SetWindowPos(nullptr, x, y, 0, 0, flags);
    return;
  }
  if (IsIconic()) ShowWindow(SW_RESTORE);
  SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  views.applyAlwaysOnTop(this);
}

bool CallDock::outranksCall(IDockedCall* a, IDockedCall* b) {
  Controller::CallController* first = a != nullptr ? a->getCallController() : nullptr;
  Controller::CallController* second = b != nullptr ? b->getCallController() : nullptr;
  if (first == nullptr || second == nullptr || first->getCallStatus() != kRinging) return false;
  const Net::MlppResourcePriority& mine = first->getCallInfo().priority;
  const Net::MlppResourcePriority& theirs = second->getCallInfo().priority;
  // A call without precedence ranks below every precedence call.
  if (!mine.hasPriority()) return false;
  return !theirs.hasPriority() || theirs.getValue() < mine.getValue();
}

void CallDock::onDockInfoChanged(IDockedCall* call, int status, const std::wstring&, bool) {
  IDockClient* client = dynamic_cast<IDockClient*>(call);
  bool found = false;
  {
    ScopedPaintDisabler noPaint(&callList_, true);
    for (auto entry = dockedCalls_.begin(); entry != dockedCalls_.end(); ++entry) {
      if (entry->first != client) continue;
      found = true;
      if (!call->keepInDock()) {
        // A parked call leaves the dock but keeps telling it, so that it
        // comes back when its retrieval starts.
        notifyClientDestroyed(client);
        call->addDockInfoListener(this);
        return;
      }
      fillRow(entry->second, call, true);
      if (controller_ != nullptr && (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0) {
        bool swapped = true;
        while (swapped) {
          swapped = false;
          SkinGrid::Item* above = callList_.getPredecessor(entry->second);
          if (above == nullptr) break;
          auto other = findDockedByRow(above);
          if (other == dockedCalls_.end() || !outranksCall(call, asCall(other->first))) break;
          // The rows trade places; each entry keeps its own row. The list
          // selects by position, so the active call's row is selected again
          // whichever of the two it is.
          callList_.swapItems(entry->second, above);
          swapped = true;
          if (client == activeDockClient_) callList_.setSelected(entry->second);
          else if (other->first == activeDockClient_) callList_.setSelected(above);
        }
      }
      break;
    }
    Controller::CallController* controller = call->getCallController();
    // A picked-up call lives on as an ordinary call: its pickup is released.
    if (controller != nullptr && !controller->getCallInfo().pickupCall && controller_ != nullptr)
      controller_->releasePickupCall(controller);
    if (status == kBeingPickedUp) {
      for (DockedEntry& pickup : pickupCalls_) {
        if (pickup.first != client) continue;
        if (pickup.second != nullptr && controller != nullptr) {
          adHocPickupCallList_.removeItem(pickup.second);
          pickup.second = nullptr;
        }
        break;
      }
      if (call->getPickupCallType() == 2 && !found) {
        SkinGrid::Item* row = callList_.addItem(false);
        dockedCalls_.emplace_front(client, row);
        fillRow(row, call, false);
        row->getSubItem(2)->setText(rowTime());
        callList_.setSelected(row);
      }
      updateCallListVisibility(0);
      if (adHocPickupCallList_.getItemCount() == 0 && pickupListTimer_ != nullptr) {
        timerScheduler_.cancel(pickupListTimer_);
        pickupListTimer_ = nullptr;
      }
    }
    refreshViewContainers();
  }
  if (!found && status == kRetrievingParked) {
    call->setKeepInDock(true);
    initiateDocking(0, 0, client);
  }
}

void CallDock::dock(HWND container) {
  SkinDockClient::dock(container);
  updateVisbleContainers();
  collapseVideoControls(true);
  updateCallListVisibility(0);
  if (dialCombo_.GetSafeHwnd() != nullptr) dialCombo_.updateNewCallList(false);
  if (controller_ != nullptr) controller_->viewDocked();
}

void CallDock::undock(int x, int y) { SkinDockClient::undock(x, y); }

// ---- What the docked calls ask of their dock ----

void CallDock::refreshMultimediaButtons(bool multimedia) {
  if (imButton_.GetSafeHwnd() != nullptr) imButton_.EnableWindow(multimedia);
  if (sendFileButton_.GetSafeHwnd() != nullptr) sendFileButton_.EnableWindow(multimedia);
}

void CallDock::showDialpad() {
  if (dialPadEdit_.GetSafeHwnd() != nullptr) dialPadEdit_.SetWindowText(L"");
  dialPadPopup_.popup();
}

void CallDock::onBacktoMainCallListButton() {
  const int mode = callListMode_;
  updateCallListVisibility(0);
  updateVisbleContainers();
  // Back from the pickup list with calls listed, the active call stays.
  if (mode == 1 && callList_.getItemCount() > 0) return;
  updateCallDockSize(kActiveCallPanel, false);
}

}  // namespace UI
}  // namespace VRQ
