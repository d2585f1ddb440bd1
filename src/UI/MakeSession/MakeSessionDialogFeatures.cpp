// The make-session dialog's rules for its buttons: which the features,
// the service package, the Telvox mode and the chosen targets enable, show
// or fold away.

#include <afxwin.h>

#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/IM/ChatServices.h"
#include "Controls/ICollapsible.h"
#include "Controls/WindowSwitches.h"
#include "UI/MakeSession/MakeSessionDialog.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

using Package = Data::ServicePackage;

// Decides which action buttons are visible, folded or enabled. updateControls applies the service
// package to the voice mail and announce buttons alone, while updateActionButtons is the full
// refresh after targets change. The latter sets the buttons that depend on the merged targets and
// calls onEnabledFeaturesChanged for those bound to feature bits, the precedence box and the mode.
// Modes 3 and 6 override earlier choices, so their rules run last.
bool isCstaMode(int mode) { return mode == 3 || mode == 6; }

// Folding and enabling are separate, so a button can be visible but grey when its feature is on
// and no target is chosen. A control without a window is skipped.
template <class Collapsible>
void showCollapsible(Collapsible& control, bool shown, bool enabled) {
  if (!::IsWindow(control.GetSafeHwnd())) return;
  control.EnableWindow(enabled ? TRUE : FALSE);
  collapseIf(control, !shown);
}

}  // namespace

void MakeSessionDialog::updateControls() {
  if (!::IsWindow(GetSafeHwnd())) return;
  const auto package = services_.data.provisioning.getServicePackage();
  // Without a package the voice mail button keeps its present state. With one, VoiceMail makes it
  // visible, but enabling it also takes AssistantConsole.
  if (package != nullptr && ::IsWindow(toVoicemailButton_.GetSafeHwnd())) {
    const bool voiceMail = package->hasFeature(Data::ServicePackage::VoiceMail);
    toVoicemailButton_.ShowWindow(voiceMail ? SW_SHOW : SW_HIDE);
    setEnabled(toVoicemailButton_, voiceMail && package->hasFeature(Data::ServicePackage::AssistantConsole));
  }
  if (::IsWindow(announceCallerButton_.GetSafeHwnd())) {
    const Controller::MakeSessionParams* params = controller_ ? controller_->getParams() : nullptr;
    const bool supported = Data::AssistedUsersManager::isCompleteTransferSupported(params && params->onBehalf);
    announceCallerButton_.ShowWindow(supported ? SW_SHOW : SW_HIDE);
    setEnabled(announceCallerButton_, supported);
  }
}

void MakeSessionDialog::onServicePackageUpdated() { updateControls(); }

void MakeSessionDialog::updateActionButtons() {
  if (!::IsWindow(GetSafeHwnd())) return;
  const std::vector<std::wstring> all = getAllParticipants();
  const bool hasAny = !all.empty();
  Data::PreferencesManager& prefs = services_.data.prefs;
  const bool converged = services_.data.modes.isConverged();
  setEnabled(makePhoneCallButton_, hasAny);
  // Must be set before onEnabledFeaturesChanged, which switches video off again in modes 3 and 6;
  // the other way round this line could re-enable it.
  setEnabled(makeVideoCallButton_, hasAny && prefs.getVideoPrefs().isVideoEnabled() &&
                                   !prefs.getVideoPrefs().getReceiveOnly() && !converged);
  // The merged list contains the participants rows too, so it is longer only if something remains
  // to add: two rows and nothing else give 2 < 2, disabled, while a new typed address gives 2 < 3.
  // A tel address disables the button because addToParticipantsList refuses it.
  setEnabled(addParticipantsButton_,
         !participantsContainTelURI() && static_cast<std::size_t>(participantsList_.GetCount()) < all.size());
  setEnabled(removeParticipantsButton_, participantsList_.GetSelCount() > 0);
  onEnabledFeaturesChanged();
  setEnabled(shareAppButton_, hasAny && services_.data.ini.isAppSharingEnabled());
  const Controller::MakeSessionParams* params = controller_ ? controller_->getParams() : nullptr;
  setEnabled(announceCallerButton_,
         hasAny && Data::AssistedUsersManager::isCompleteTransferSupported(params && params->onBehalf));
  setEnabled(directTransferButton_, hasAny);
  setEnabled(redirectButton_, hasAny);
  setEnabled(inviteButton_, hasAny);
}

void MakeSessionDialog::onEnabledFeaturesChanged() {
  if (!::IsWindow(GetSafeHwnd())) return;
  VRQ_ASSERT(controller_ != NULL);
  // Without a controller no feature bit is set, so the controls tied to features are folded or
  // hidden.
  const std::uint32_t bits = controller_ ? controller_->getEnabledFeatures() : 0;
  const bool hasAny = !getAllParticipants().empty();
  // Broadcast needs two rows in the participants list itself; one row plus a typed address is not
  // enough, although that address would be sent to as well.
  const bool several = getParticipantsFromParticipantsList().size() > 1;
  const bool tel = participantsContainTelURI();
  const bool im = (bits & Package::InstantMessaging) != 0;
  showCollapsible(startIMButton_, im, im && hasAny && !tel);
  showCollapsible(startBCIMButton_, im, im && several && !tel);
  // While the service refuses chat sessions (caller-identity privacy) no
  // room can be created, whatever the features say.
  const bool chat = (bits & Package::Chat) != 0;
  const bool privacy = Controller::ClientContext::current().chat().privacyForbidsChat();
  showCollapsible(createChatroomButton_, chat, chat && !privacy);
  // Pairs each sharing button with its feature bit. All follow one rule: visible with the feature,
  // enabled only with a target and no tel address.
  const std::pair<SmartCollapsible<SkinButton>*, std::uint32_t> shares[] = {
      {&transferClipboardButton_, Package::TransferClipboard},
      {&shareWhiteBoardButton_, Package::ShareWhiteboard},
      {&sendWebPageButton_, Package::SendWebPage},
      {&selectFileButton_, Package::SendFile},
  };
  for (const auto& share : shares) {
    const bool on = (bits & share.second) != 0;
    showCollapsible(*share.first, on, on && hasAny && !tel);
  }
  const int mode = services_.data.modes.getTelvoxMode();
  if (bits & Package::VoiceMail) {
    toVoicemailButton_.ShowWindow(SW_SHOWNORMAL);
    // A precedence call or mode 3 or 6 keeps the button visible but disabled, whatever the
    // targets.
    if (existingCallIsPrecedence() || isCstaMode(mode))
      setEnabled(toVoicemailButton_, false);
    else
      setEnabled(toVoicemailButton_, hasAny && (bits & Package::AssistantConsole) != 0);
  } else {
    toVoicemailButton_.ShowWindow(SW_HIDE);
  }
  bool precedenceShown = false;
  const auto package = services_.data.provisioning.getServicePackage();
  if (!services_.data.modes.isConverged() && (bits & Package::Precedence) != 0) {
    // Read before ResetContent, which drops the selection. The row is remembered, not the level:
    // row 3 is restored if at least four levels exist, otherwise row 0 is chosen, as it is when
    // nothing was selected.
    const int remembered = precedenceCombo_.GetCurSel();
    precedenceCombo_.ResetContent();
    if (package != nullptr && package->isMLPPEnabled()) {
      const auto& config = package->getMLPPUserConfig();
      for (const auto& level : config.getPriorityMap()) {
        const int at = precedenceCombo_.AddString(level.second.getPriorityName().c_str());
        // Stores the level's key at the row AddString returned, which stays right if the box sorts
        // its entries; precedenceValue reads it back.
        precedenceCombo_.SetItemData(at, static_cast<DWORD_PTR>(level.first));
      }
      if (precedenceCombo_.GetCount() > 0)
        precedenceCombo_.SetCurSel(remembered >= 0 && remembered < precedenceCombo_.GetCount() ? remembered : 0);
      // The box is filled either way but shown only if the user's configured priority is above
      // routine.
      precedenceShown = !config.isRoutine(config.getConfiguredPriority());
    }
  }
  showCollapsible(precedenceContainer_, precedenceShown, precedenceShown);
  // Comes after the general rules so that it wins over the video state set in updateActionButtons.
  if (isCstaMode(mode)) {
    subjectContainer_.collapse();
    setEnabled(makeVideoCallButton_, false);
  }
  UpdateWindow();
}

}  // namespace UI
}  // namespace VRQ
