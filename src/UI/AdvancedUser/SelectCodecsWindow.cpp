/*
 * Lets the user pick audio codecs and a packet time, starting from the connection preferences.
 * initUI loads the stored values into the controls and into selectedCodecs_ and packetTime_; each
 * click then updates those two members, and OK passes them to the controller. The click ranges and
 * array lookups rely on control ids that follow one another without gaps. OK is refused with a
 * message when no codec is ticked or a call is live; Cancel and the close box end the dialog
 * without passing anything on.
 */
#include "UI/AdvancedUser/SelectCodecsWindow.h"

#include "Controller/AdvancedUser/SelectCodecsController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqnetwork/MediaManager.h"

namespace VRQ {
namespace UI {

namespace {

using Net::Media::MediaManager;

// Packet time value by radio id, in the order of the values 0 to 4.
const int kPacketTimeIds[] = {
    SelectCodecsWindow::Id::codecDialog10msRadioButton, SelectCodecsWindow::Id::codecDialog20msRadioButton,
    SelectCodecsWindow::Id::codecDialog30msRadioButton, SelectCodecsWindow::Id::codecDialog40msRadioButton,
    SelectCodecsWindow::Id::codecDialog60msRadioButton};

// A plain substring search in the stored list, so no codec name may be contained in another.
bool names(const std::string& codecs, const char* codec) { return codecs.find(codec) != std::string::npos; }

}  // namespace

// Each range sends a whole group of ids to one handler. A control added to a group needs an id
// inside its range and a place in the arrays indexed by id.
BEGIN_MESSAGE_MAP(SelectCodecsWindow, SkinDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_CONTROL_RANGE(BN_CLICKED, SelectCodecsWindow::Id::codecDialogG723CheckBox,
                 SelectCodecsWindow::Id::codecDialogG711PCMUCheckBox, &SelectCodecsWindow::OnCodecSelected)
ON_CONTROL_RANGE(BN_CLICKED, SelectCodecsWindow::Id::codecDialog10msRadioButton,
                 SelectCodecsWindow::Id::codecDialog60msRadioButton, &SelectCodecsWindow::OnPacketTimeSelected)
END_MESSAGE_MAP()

SelectCodecsWindow::SelectCodecsWindow(Controller::SelectCodecsController* controller, CWnd* parent,
                                       std::function<bool()> hasActiveCall)
    : ManagedWindow(controller, selectCodecsDialogID), hasActiveCall_(std::move(hasActiveCall)) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  // Runs OnCreate before it returns, so controller_ and hasActiveCall_ are set in the initialiser
  // list.
  create(parent);
}

SelectCodecsWindow::~SelectCodecsWindow() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

int SelectCodecsWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateSelectCodecsWindowException>("Select Codecs Window creation failed.", [this] {
    createChildren(
        this, child(okButton_, Id::codecDialogOKButton).onClick(&SelectCodecsWindow::OnOKButtonClicked),
        child(cancelButton_, Id::codecDialogCancelButton).onClick(&SelectCodecsWindow::OnCancelButtonClicked),
        child(g723Box_, Id::codecDialogG723CheckBox), child(g729Box_, Id::codecDialogG729ACheckBox),
        child(gsmBox_, Id::codecDialogGSMCheckBox), child(pcmaBox_, Id::codecDialogG711PCMACheckBox),
        child(pcmuBox_, Id::codecDialogG711PCMUCheckBox), child(ptime10Radio_, Id::codecDialog10msRadioButton, false),
        child(ptime20Radio_, Id::codecDialog20msRadioButton, true),
        child(ptime30Radio_, Id::codecDialog30msRadioButton, true),
        child(ptime40Radio_, Id::codecDialog40msRadioButton, true),
        child(ptime60Radio_, Id::codecDialog60msRadioButton, true));
  });
  if (controller_ != nullptr) controller_->viewAttached();
  initUI();
  return 0;
}

SkinCheckbox& SelectCodecsWindow::codecBox(int id) {
  SkinCheckbox* const boxes[] = {&g723Box_, &g729Box_, &gsmBox_, &pcmaBox_, &pcmuBox_};
  // The id must lie between the G723 and PCMU ids, as its distance from the first one is the array
  // index.
  return *boxes[id - Id::codecDialogG723CheckBox];
}

SkinRadioButton& SelectCodecsWindow::packetTimeRadio(int id) {
  SkinRadioButton* const radios[] = {&ptime10Radio_, &ptime20Radio_, &ptime40Radio_, &ptime30Radio_, &ptime60Radio_};
  return *radios[id - Id::codecDialog10msRadioButton];
}

void SelectCodecsWindow::initUI() {
  const Data::ConnectionPrefs& connection = Data::PreferencesManager::instance().getConnectionPrefs();
  const int speed = static_cast<int>(connection.getConnectionSpeed());
  selectedCodecs_ = connection.getSelectedCodecs();
  packetTime_ = connection.getPacketTime();

  g723Box_.EnableWindow(FALSE);
  gsmBox_.EnableWindow(FALSE);
  g729Box_.EnableWindow(TRUE);
  // The two G.711 boxes can be used at any speed but 0, yet start ticked only at speed 2. At speed
  // 1 they are enabled and unticked, even if the stored list names them.
  pcmaBox_.EnableWindow(speed != 0);
  pcmuBox_.EnableWindow(speed != 0);
  for (int id = Id::codecDialogG723CheckBox; id <= Id::codecDialogG711PCMUCheckBox; ++id)
    codecBox(id).setChecked(false);
  g729Box_.setChecked(names(selectedCodecs_, MediaManager::g729));
  pcmaBox_.setChecked(names(selectedCodecs_, MediaManager::pcma) && speed == 2);
  pcmuBox_.setChecked(names(selectedCodecs_, MediaManager::pcmu) && speed == 2);
  // Rebuilds selectedCodecs_ from the boxes, so a stored codec whose box was left unticked drops
  // out of the list. The argument is ignored.
  OnCodecSelected(Id::codecDialogG723CheckBox);

  for (int id = Id::codecDialog10msRadioButton; id <= Id::codecDialog60msRadioButton; ++id)
    packetTimeRadio(id).SetCheck(BST_UNCHECKED);
  // 0 stands for no button chosen. A stored packet time outside 0 to 4 leaves it so, with every
  // button clear and packetTime_ as read.
  currentPacketTimeId_ = 0;
  if (packetTime_ >= 0 && packetTime_ <= 4) {
    currentPacketTimeId_ = kPacketTimeIds[packetTime_];
    packetTimeRadio(currentPacketTimeId_).SetCheck(BST_CHECKED);
  }
}

bool SelectCodecsWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("showState=" << showState);
  // Loads the preferences again on each showing, which drops choices left over from before.
  initUI();
  return showManagedWindow(*this, showState, ShowMode::InPlace);
}

void SelectCodecsWindow::OnCodecSelected(UINT) {
  const char* const codecNames[] = {MediaManager::g723, MediaManager::g729, MediaManager::gsm, MediaManager::pcma,
                                    MediaManager::pcmu};
  selectedCodecs_.clear();
  for (int id = Id::codecDialogG723CheckBox; id <= Id::codecDialogG711PCMUCheckBox; ++id) {
    if (!codecBox(id).isChecked()) continue;
    // The separator goes in front of every name but the first: g729 and pcmu ticked give the two
    // names with one space between them.
    if (!selectedCodecs_.empty()) selectedCodecs_ += ' ';
    selectedCodecs_ += codecNames[id - Id::codecDialogG723CheckBox];
  }
}

void SelectCodecsWindow::OnPacketTimeSelected(UINT id) {
  if (static_cast<int>(id) == currentPacketTimeId_) return;
  // The buttons are made exclusive by hand: the old one is cleared before the new one is set.
  if (currentPacketTimeId_ != 0) packetTimeRadio(currentPacketTimeId_).SetCheck(BST_UNCHECKED);
  packetTimeRadio(static_cast<int>(id)).SetCheck(BST_CHECKED);
  for (int value = 0; value < 5; ++value) {
    // Turns the id back into the stored value, the reverse of the lookup in initUI: the 30 ms
    // button gives 2.
    if (kPacketTimeIds[value] == static_cast<int>(id)) packetTime_ = value;
  }
  currentPacketTimeId_ = static_cast<int>(id);
}

void SelectCodecsWindow::OnOKButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (selectedCodecs_.empty()) {
    messageBox(controller_, L"CODECPREFS_SELERROR", L"CODECPREFS_ERROR_TITLE", 0, 3, 0);
    return;
  }
  // Asked when OK is pressed and not when the dialog opens, since a call can begin in between.
  const bool callLive =
      hasActiveCall_ ? hasActiveCall_() : Controller::SessionListenersManager::instance().hasActiveCall();
  if (callLive) {
    messageBox(controller_, L"CODECPREFS_CALLERROR", L"CODECPREFS_ERROR_TITLE", 0, 3, 0);
    return;
  }
  if (controller_ != nullptr) controller_->OnOKButtonClicked(selectedCodecs_, packetTime_);
  // Ends with 0 after the choices were handed over; Cancel and the close box end with 1.
  endDialog(0);
}

void SelectCodecsWindow::OnCancelButtonClicked() { endDialog(1); }

void SelectCodecsWindow::OnClose() { endDialog(1); }

}  // namespace UI
}  // namespace VRQ
