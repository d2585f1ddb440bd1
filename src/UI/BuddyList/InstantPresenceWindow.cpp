/*
 * Shows one contact's presence in a window that is built hidden and waits for a first report.
 * Creating the window registers it as its controller's listener, and a timer then counts the wait
 * down. The first report shows the window and ends the wait; if the countdown runs out first, the
 * user gets an error box and the window is closed through its controller, which deletes it. Every
 * redraw takes the contact from the controller, fills the name and info line, and updates the tree
 * when presence is enabled.
 */
#include "UI/BuddyList/InstantPresenceWindow.h"

#include "Controls/CreateChildren.h"
#include "Controls/MultiPresUser.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "UI/BuddyList/DeviceRows.h"
#include "UI/BuddyList/FriendsOnlineRow.h"
#include "ViewKit/Dialogs/InstantPresenceWindowManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

using Controller::InstantPresenceController;
using Net::PresenceStatusInfo;

namespace {
// In milliseconds, as SetTimer() takes it, so countdown_ counts seconds.
constexpr UINT kWaitInterval = 1000;
}  // namespace

BEGIN_MESSAGE_MAP(InstantPresenceWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

InstantPresenceWindow::InstantPresenceWindow(int viewId, InstantPresenceController* controller)
    : ManagedWindow(controller),
      deviceTypes_{SoftphoneDevice, DeskPhoneDevice, MobileDevice, OtherDevice},
      viewId_(viewId) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create();
  // Read before the timer starts: with the default of 0 still in countdown_, the first tick would
  // already give up.
  countdown_ = Data::KeswinIni::instance().getInstantPresenceTimeout();
  // Rows are made with new and handed to the tree, which from then on deletes them.
  instantPresenceContactPresenceTree_.setAutoDeleteItems(true);
  startTimer();
}

InstantPresenceWindow::~InstantPresenceWindow() {
  VRQ_TRACE_FUNCTION();
  // Timer and listener go before the tree is emptied, so neither can reach a half-destroyed
  // window. Both calls do nothing if a close already made them; otherwise clearListener() still
  // uses the controller, which must be alive here.
  stopTimer();
  clearListener();
  instantPresenceContactPresenceTree_.clear();
  endWindow();
}

BOOL InstantPresenceWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // Neither sized nor maximised; the skin draws the caption.
  cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CAPTION);
  cs.style |= WS_POPUP | WS_BORDER;
  return SkinFrameWnd::PreCreateWindow(cs);
}

int InstantPresenceWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateInstantPresenceWindowException>("InstantPresenceWindow creation failed.", [this] {
    createChildren(this,
                   child(instantPresenceLastFirstNameStatic_, Id::instantPresenceLastFirstNameStatic,
                         SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                   child(instantPresencePresInfoStatic_, Id::instantPresencePresInfoStatic, SkinStatic::TYPE_TEXT),
                   child(instantPresenceCloseButton_, Id::instantPresenceCloseButton)
                       .onClick(&InstantPresenceWindow::onCloseButtonClicked),
                   child(instantPresenceContactPresenceTree_, Id::instantPresenceContactPresenceTree, false));
  });
  if (controller_ != nullptr) {
    controller_->setPresenceChangedListener(this);
    listening_ = true;
    controller_->attachWindow(viewId_);
  }
  return 0;
}

// Reached from the timeout, from closing and from the destructor, so listening_ makes repeats
// harmless and keeps a window that never registered from clearing the controller's listener.
void InstantPresenceWindow::clearListener() {
  if (!listening_) return;
  listening_ = false;
  if (controller_ != nullptr) controller_->setPresenceChangedListener(nullptr);
}

bool InstantPresenceWindow::showView(int showState) {
  return showManagedWindow(*this, showState, ShowMode::ToFront, ShowStates::NoMaximize);
}

void InstantPresenceWindow::setBounds(int x, int y, int width, int height) {
  // The window keeps its size; only the first skinning, while it has none,
  // gives it one.
  CRect window;
  // An existing 300 by 200 window asked for 500 by 400 moves to x, y and stays 300 by 200.
  GetWindowRect(&window);
  if (window.Width() > 0 && window.Height() > 0) {
    width = window.Width();
    height = window.Height();
  }
  SkinFrameWnd::setBounds(x, y, width, height);
}

void InstantPresenceWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // Filled in while still hidden, so the name is in place before the first report shows the
  // window.
  if (controller_ != nullptr) displayContact(controller_->getContact());
}

void InstantPresenceWindow::startTimer() {
  // An id of 0 stands for no timer. A running one is left alone, since setting it again would
  // restart its current interval.
  if (timerId_ == 0) timerId_ = SetTimer(kWaitTimer, kWaitInterval, nullptr);
}

void InstantPresenceWindow::stopTimer() {
  if (timerId_ != kWaitTimer) return;
  KillTimer(kWaitTimer);
  timerId_ = 0;
}

void InstantPresenceWindow::OnTimer(UINT_PTR id) {
  // KillTimer() does not take back a tick already in the queue. Such a late tick finds timerId_ at
  // 0 and ends here instead of giving up a second time.
  if (id != timerId_ || timerId_ == 0) {
    SkinFrameWnd::OnTimer(id);
    return;
  }
  // With a timeout of 3, three ticks bring the count to 0 and the fourth gives up, about four
  // seconds after the start. A timeout of 0 gives up on the first tick.
  if (countdown_ > 0) {
    --countdown_;
    SkinFrameWnd::OnTimer(id);
    return;
  }
  // No presence in time: the user hears of it, and the hidden window and its
  // controller go with the wait rather than staying behind unseen.
  stopTimer();
  // A copy, so it does not depend on what the controller does with its contact during the steps
  // below.
  const Contact contact = controller_->getContact();
  InstantPresenceWindowManager::instance().removeWaitingContact(contact, true);
  // Done before the box: should messages be handled while it is open, no presence report can show
  // the window that is about to be closed.
  clearListener();
  infoBox(L"INSTANTPRESENCE_NOPRESENCEERROR_TEXT", L"INSTANTPRESENCE_NOPRESENCEERROR_TITLE", kErrorIcon,
          InfoBoxKeys::NONE);
  // Deletes this window: nothing of it after this line.
  controller_->close(true);
}

void InstantPresenceWindow::OnClose() {
  stopTimer();
  clearListener();
  // Deletes this window: nothing of it after this line.
  if (controller_ != nullptr) controller_->close(true);
}

void InstantPresenceWindow::onCloseButtonClicked() { OnClose(); }

// Both arguments are ignored, as the controller's contact is what gets drawn. Only the first
// report takes the contact off the waiting list and shows the window; later ones just redraw.
void InstantPresenceWindow::onPresenceChanged(int, const std::wstring&) {
  if (controller_ == nullptr) return;
  if (!shown_) {
    InstantPresenceWindowManager::instance().removeWaitingContact(controller_->getContact(), false);
    showView(IManagedView::SHOW);
    shown_ = true;
  }
  displayContact(controller_->getContact());
  stopTimer();
}

// Redraws the texts but neither shows the window nor stops the countdown.
void InstantPresenceWindow::onPresenceDisabled() {
  if (controller_ != nullptr) displayContact(controller_->getContact());
}

void InstantPresenceWindow::displayContact(const Contact& contact) {
  // The name goes in unchanged because the static was made with SS_NOPREFIX; the tree row needs
  // its ampersands doubled instead.
  instantPresenceLastFirstNameStatic_.SetWindowText((contact.lastName + L" " + contact.firstName).c_str());
  std::wstring info;
  if (contact.getSummaryPresState() == PresenceStatusInfo::Forbidden)
    info = Data::text(L"INSTANTPRESENCE_FORBIDDENINFO");
  else if (contact.getSummaryPresState() == PresenceStatusInfo::Pending)
    info = Data::text(L"INSTANTPRESENCE_PENDINGINFO");
  // For any state but the two above the text is empty, which also wipes a line left by an earlier
  // state.
  instantPresencePresInfoStatic_.SetWindowText(info.c_str());
  if (controller_ != nullptr && controller_->isPresenceEnabled()) updateContactTree(contact);
}

void InstantPresenceWindow::updateContactTree(const Contact& contact) {
  SkinXtdTree& tree = instantPresenceContactPresenceTree_;
  // The tree has one top-level row, made on the first update and reused afterwards.
  TreeNodeID node = tree.getFirstChild(InvalidTreeNodeID);
  if (node == InvalidTreeNodeID) {
    auto* row = new MultiPresUser(this);
    node = tree.insert(row, InvalidTreeNodeID, InvalidTreeNodeID);
    if (node == InvalidTreeNodeID) {
      // The tree did not take the row, so it is still owned here.
      delete row;
      return;
    }
  }
  updateTreeItem(node, contact);
}

void InstantPresenceWindow::updateTreeItem(TreeNodeID treeItem, const Contact& contact) {
  SkinXtdTree& tree = instantPresenceContactPresenceTree_;
  VRQ_ASSERT_MSG(tree.isValidNode(treeItem), "contactPresenceTree_.isValidNode(treeItem)");
  if (!tree.isValidNode(treeItem)) return;
  auto* item = dynamic_cast<MultiPresUser*>(tree.getNode(treeItem));
  VRQ_ASSERT(item);
  if (item == nullptr) return;
  const PresenceStatusInfo status(contact.getSummaryPresState(), contact.getSummaryPresNote(), false);
  item->setFirstColumnText(FriendsOnlineRow::doubleAmpersands(contact.nickname));
  item->setSecondColumnText(Data::UserStatusManager::presenceInfoToString(status));
  item->setDrawColumns(true);
  item->setStatus(status);
  const int state = status.getPresenceState();
  item->toggleHeadIcon(state != PresenceStatusInfo::Unknown && state != PresenceStatusInfo::CantDetermine);
  DeviceRows::rebuild(tree, treeItem, contact.multiPresence, deviceTypes_, false);
  // One record gives no button, two or more do.
  item->showCollapseButton(contact.multiPresence.getNumberOfRecords() > 1);
  item->setCollapsed(contact.collapsed);
}

void registerInstantPresenceView(ViewManager& views) {
  ViewKind kind;
  kind.many = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    // controllerData is cast unchecked, so whoever opens this view must pass a pointer to a
    // Contact.
    return new InstantPresenceController(static_cast<const InstantPresenceController::Contact*>(creation.controllerData));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new InstantPresenceWindow(static_cast<int>(creation.newId),
                                     static_cast<InstantPresenceController*>(creation.controller));
  };
  views.registerViewKind(InstantPresenceWindow::Id::instantPresenceWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
