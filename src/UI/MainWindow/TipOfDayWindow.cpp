#include "UI/MainWindow/TipOfDayWindow.h"

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "UI/MainWindow/TipOfDayController.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(TipOfDayWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

TipOfDayWindow::TipOfDayWindow(Controller::TipOfDayController* controller, CWnd* parent)
    : ManagedWindow(controller), parent_(parent) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create();
}

TipOfDayWindow::~TipOfDayWindow() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

BOOL TipOfDayWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // Neither resized nor maximised: the tip keeps the skin's size. The skin
  // draws the header with the title and the close box: a popup with a thin
  // border (an overlapped window always has a system caption).
  cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CAPTION);
  cs.style |= WS_POPUP | WS_BORDER;
  return SkinFrameWnd::PreCreateWindow(cs);
}

int TipOfDayWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateTipOfDayWindowException>("Tip Of The Day Dialog creation failed.", [this] {
    createChildren(
        this, child(showAtStartupCheckbox_, SHOW_AT_STARTUP_CHECKBOX).onClick(&TipOfDayWindow::onShowAtStartupClicked),
        child(nextButton_, NEXT_BUTTON).onClick(&TipOfDayWindow::onNextButtonClicked),
        child(closeButton_, CLOSE_BUTTON).onClick(&TipOfDayWindow::onCloseButtonClicked),
        child(tipStatic_, TIP_STATIC, SkinStatic::TYPE_TEXT));
  });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

void TipOfDayWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  if (controller_ == nullptr) return;
  showAtStartup_ = controller_->getShowTipsAtStartup();
  showAtStartupCheckbox_.SendMessage(BM_SETCHECK, showAtStartup_ ? BST_CHECKED : BST_UNCHECKED, 0);
  tipStatic_.SetWindowText(controller_->getTipString(true).c_str());
}

void TipOfDayWindow::setBounds(int x, int y, int width, int height) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y << " width=" << width << " height=" << height);
  int currentX = 0, currentY = 0, currentWidth = 0, currentHeight = 0;
  getBounds(currentX, currentY, currentWidth, currentHeight);
  // Only the position: the frame's own setBounds would hold the window's
  // outer size to the skin's client-size limits and lose the border.
  if (x != currentX || y != currentY) MoveWindow(x, y, currentWidth, currentHeight, TRUE);
}

bool TipOfDayWindow::showView(int showState) {
  if (refusesShowState(showState, ShowStates::NoMaximize)) return true;
  CenterWindow(parent_);
  if (showState == SHOW && IsIconic())
    ShowWindow(SW_RESTORE);
  else
    showManagedWindow(*this, showState, ShowMode::InPlace, ShowStates::NoMaximize);
  SetForegroundWindow();
  return false;
}

void TipOfDayWindow::onNextButtonClicked() {
  if (controller_ != nullptr) tipStatic_.SetWindowText(controller_->getTipString(true).c_str());
}

void TipOfDayWindow::onShowAtStartupClicked() {
  showAtStartup_ = showAtStartupCheckbox_.SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TipOfDayWindow::onCloseButtonClicked() {
  // Ends this window and its controller: nothing of this object after it.
  if (controller_ != nullptr) controller_->closeTipOfDay(showAtStartup_);
}

void TipOfDayWindow::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  // The controller ends this window through the view manager; the default
  // close would destroy it a second time.
  if (controller_ != nullptr) controller_->closeTipOfDay(showAtStartup_);
}

void registerTipOfDayView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [&views](const ViewCreation&) -> Controller::IController* {
    return new Controller::TipOfDayController(views);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new TipOfDayWindow(static_cast<Controller::TipOfDayController*>(creation.controller),
                              creation.parentWindow);
  };
  views.registerViewKind(Controller::TipOfDayController::Id::mainWindowTipOfTheDay, kind);
}

}  // namespace UI
}  // namespace VRQ
