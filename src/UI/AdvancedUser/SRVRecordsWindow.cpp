/*
 * Shows and edits the two DNS SRV settings, a switch and a name server address, held in the
 * network preferences. The constructor creates the window, which runs OnCreate: the controls are
 * made, the controller is told and initUI copies the stored values in. Clicks then change only the
 * controls; OK validates the address and hands both values to the controller. OK, Cancel and the
 * close box end in OnClose, which leaves the closing to the controller.
 */
#include "UI/AdvancedUser/SRVRecordsWindow.h"

#include "Controller/AdvancedUser/SRVRecordsController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/AccountNames.h"
#include "vrqmisc/NetworkAddresses.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SRVRecordsWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

SRVRecordsWindow::SRVRecordsWindow(Controller::SRVRecordsController* controller) : ManagedWindow(controller) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<void*>(controller));
  VRQ_ASSERT(controller_ != 0);
  // Created here, not in the base constructor, so that this class's PreCreateWindow and message
  // map are in force; OnCreate runs inside this call and finds controller_ already set.
  create();
}

SRVRecordsWindow::~SRVRecordsWindow() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

BOOL SRVRecordsWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // A window of fixed size: nothing to maximise.
  cs.style &= ~static_cast<LONG>(WS_MAXIMIZEBOX);
  return SkinFrameWnd::PreCreateWindow(cs);
}

int SRVRecordsWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateSRVRecordsWindowException>("SRV Records Window creation failed.", [this] {
    createChildren(
        this, child(okButton_, Id::srvRecordsWindowOKButton).onClick(&SRVRecordsWindow::OnOKButtonClicked),
        child(cancelButton_, Id::srvRecordsWindowCancelButton).onClick(&SRVRecordsWindow::OnCancelButtonClicked),
        child(useRecordsCheckBox_, Id::srvRecordsWindowUseRecordsCheckBox)
            .onClick(&SRVRecordsWindow::OnUseRecordsButtonClicked),
        child(ipAddrStatic_, Id::srvRecordsWindowIPAddrStatic, SkinStatic::TYPE_TEXT),
        child(ipAddrEdit_, Id::srvRecordsWindowIPAddrEdit),
        child(defaultButton_, Id::srvRecordsWindowDefaultButton).onClick(&SRVRecordsWindow::OnDefaultButtonClicked));
  });
  if (controller_ != nullptr) controller_->viewAttached();
  // Needs the child controls, so it comes after createChildren.
  initUI();
  return 0;
}

void SRVRecordsWindow::initUI() {
  const Data::NetworkPrefs& network = Data::PreferencesManager::instance().getNetworkPrefs();
  ipAddrEdit_.SetWindowText(network.getDNSServer().c_str());
  const bool use = network.getUseSRVRecords();
  useRecordsCheckBox_.SetCheck(use ? BST_CHECKED : BST_UNCHECKED);
  enableAddress(use);
}

// The address controls follow the check box; disabling them keeps the typed text.
void SRVRecordsWindow::enableAddress(bool enable) {
  ipAddrStatic_.EnableWindow(enable);
  ipAddrEdit_.EnableWindow(enable);
  defaultButton_.EnableWindow(enable);
}

bool SRVRecordsWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("showState=" << showState);
  return showManagedWindow(*this, showState, ShowMode::ToFront);
}

void SRVRecordsWindow::OnUseRecordsButtonClicked() { enableAddress(useRecordsCheckBox_.GetCheck() != 0); }

// Fills the edit box only; the value is stored when OK is pressed.
void SRVRecordsWindow::OnDefaultButtonClicked() { ipAddrEdit_.SetWindowText(fromUtf8(getDNSServer()).c_str()); }

void SRVRecordsWindow::OnOKButtonClicked() {
  VRQ_TRACE_FUNCTION();
  const bool use = useRecordsCheckBox_.GetCheck() == BST_CHECKED;
  const std::wstring address = windowTextOf(ipAddrEdit_);
  // The address matters only when the records are used: with the box unticked it passes on
  // unchecked. A rejected address leaves the window open for correction.
  if (use && !validateProxyAddress(address)) {
    messageBox(controller_, L"SRVRECORDS_IPADDRERR_MSG", L"SRVRECORDS_IPADDRERR_TITLE", 0, 3, 0);
    return;
  }
  if (controller_ != nullptr) controller_->setSRVSettings(use, address);
  // Must stay last, because closing through the controller ends this object.
  OnClose();
}

void SRVRecordsWindow::OnCancelButtonClicked() { OnClose(); }

void SRVRecordsWindow::OnClose() {
  VRQ_TRACE_FUNCTION();
  // The controller destroys this window and deletes itself.
  if (controller_ != nullptr) controller_->close();
}

}  // namespace UI
}  // namespace VRQ
