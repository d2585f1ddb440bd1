#pragma once
// The preferences window's controller, as far as the desk phone goes: it
// reads the phone's state when the window opens, listens to the pairing,
// the SIP terminal control and the desk-phone preferences while the window
// lives, and passes what the desk-phone and audio pages need on to them.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/SipTerminalControlManager.h"
#include "vrqdata/k700xPrefs.h"

namespace VRQ {
namespace Controller {

class PellinetInterface;

class PreferencesController : public Data::k700xPrefs::Ik700xPrefsHandler,
                              public Data::SipTerminalControlManagerListener {
 public:
  // The desk-phone and audio device pages.
  class IRefreshk700xPhone {
   public:
    virtual ~IRefreshk700xPhone() = default;
    virtual void onPhoneStateChanged(const int& state) = 0;
    virtual void onk700xPrefsChanged() = 0;
  };

  // Over the process-wide pairing, SIP terminal control and preferences.
  PreferencesController();
  // `pairing` may be null: no pairing was started.
  PreferencesController(PellinetInterface* pairing, Data::k700xPrefs& prefs, Data::SipTerminalControlManager& sip);
  ~PreferencesController() override;
  PreferencesController(const PreferencesController&) = delete;
  PreferencesController& operator=(const PreferencesController&) = delete;

  // The phone's state when the window opened; the pages follow it from there.
  int getPellinetState() const { return pellinetState_; }

  void onPhoneStateChanged(int state) override;
  void onPhoneConnectionLost() override;
  void onPhoneControlFailed(const std::wstring& instance) override;
  void onk700xPrefsChanged() override;
  void onk700xPrefsReviewed() override {}

  HandlerList<IRefreshk700xPhone> refreshk700xPhoneHandlers_;

 private:
  PellinetInterface* pairing_;
  Data::k700xPrefs& prefs_;
  Data::SipTerminalControlManager& sip_;
  int pellinetState_ = 0;
};

}  // namespace Controller
}  // namespace VRQ
