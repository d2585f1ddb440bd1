/*
 * Translates a desk phone state number into a tooltip key and a button state, and keeps at most
 * one feature button checked. Both methods write to the controls first and call the host last, so
 * the host works with buttons that already show the new state. checked_ carries the checked
 * button's control id from one call to the next.
 */
#include "UI/MainWindow/MainWindowIndicators.h"

#include "UI/MainWindow/MainWindowControls.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace UI {

void MainWindowIndicators::onDeskPhoneStateChanged(unsigned state) {
  const wchar_t* key = L"TOOLTIP_K700XNOTCONNECTED";
  int buttonState = 2;
  // Above 4 the presets stay and only mainWindowK700X is written below; the other button keeps its
  // last tooltip and state. State 1 gives button state 1, state 3 gives 0, state 7 gives 2.
  if (state <= 4) {
    const bool connected = state >= 3;
    key = connected ? L"TOOLTIP_K700XCONNECTED" : L"TOOLTIP_K700XCONNECTING";
    buttonState = connected ? 0 : 1;
    controls_.setControlProperty(Id::mainWindowK700XNoDisconnect, L"tooltip", key);
    controls_.setControlState(Id::mainWindowK700XNoDisconnect, buttonState);
  }
  controls_.setControlProperty(Id::mainWindowK700X, L"tooltip", key);
  controls_.setControlState(Id::mainWindowK700X, buttonState);
  host_.updateK700xButtons();
  const VRQ::Data::UserSettings& settings = VRQ::Data::PreferencesManager::instance().getUserSettings();
  // The second argument turns false only with call forwarding on and state exactly 3; state 4
  // passes true even while forwarding.
  host_.onDoNotDisturbStateChanged(settings.getDoNotDisturb(), !(settings.getCallForward() && state == 3));
}

void MainWindowIndicators::checkFeatureButton(int viewId) {
  // Unchecking comes before the lookup, so view 0 or a view without a row in the table leaves no
  // button checked.
  if (checked_) {
    controls_.setControlChecked(checked_, false);
    checked_ = 0;
  }
  if (host_.hasToggleButtons()) {
    struct Button {
      int viewId;
      UINT control;
    };
    static const Button buttons[] = {
        {5721, 5329}, {5912, 5333}, {6028, 5334}, {6050, 5335}, {6079, 5336},
        {6088, 5337}, {6096, 5338}, {6097, 5339}, {6206, 5345}, {6250, 5349},
    };
    for (const Button& b : buttons) {
      if (b.viewId != viewId) continue;
      controls_.setControlChecked(b.control, true);
      checked_ = b.control;
      break;
    }
  }
  host_.updateWindow();
}

}  // namespace UI
}  // namespace VRQ
