#pragma once
// The Telvox mode: how the client's calls relate to the user's other phones.
// 0 standard (the client alone), 1 Duoline (voice on the paired desk phone,
// video here), 2 mobile Duoline (DL3 calls), 3 PBX (CSTA calls), 4 and 5
// VoIP with a mobile or a fixed identity, 6 the Raro service (calls as in
// PBX mode). The network side reports the mode in force and its options.

#include <mutex>

#include "Misc/HandlerList.h"
#include "vrqnetwork/IConnectivityHandler.h"

namespace VRQ {
namespace Data {

class ITelvoxModeEventHandler {
 public:
  virtual ~ITelvoxModeEventHandler() = default;
  // The service offers several modes: the user is to choose one.
  virtual void onMultipleModesAvailable() = 0;
  virtual void onTelvoxModeChanged() = 0;
};

// A set of Telvox modes as the network library reports it: bit n for mode n.
class EnabledTelvoxModes {
 public:
  static int getModeCount(unsigned modes);
  static bool isModeValid(unsigned modes, int mode);
};

class TelvoxModeManager {
 public:
  enum Mode {
    Standard = 0,
    Duoline = 1,
    MobileDuoline = 2,
    Pbx = 3,
    VoipMobileIdentity = 4,
    VoipFixedIdentity = 5,
    RaroDO = 6,
    LastMode = RaroDO
  };
  // Bits of the options of changeTelvoxMode.
  enum Options { MultipleModesAvailable = 0x1 };

  static TelvoxModeManager& instance();

  int getTelvoxMode() const;
  // Calls are carried by another phone: Duoline, mobile Duoline and the
  // PBX modes.
  bool isConverged() const;
  static bool isConvergedMode(int mode);
  // From the network side: the mode in force, and with it the modes the
  // service offers when it says.
  void onNetworkMode(int mode, const Net::tagModeOptions& options);
  // The user's choice among several modes; a value outside 0-6 changes
  // nothing. Listeners hear of every change.
  void setTelvoxMode(int mode);
  // A switch asked by the user or the client API: the listeners hear even
  // when the mode stays, so the asker sees its answer.
  void changeTelvoxMode(int mode, int options = 0);
  // Back to standard, with the standard mode alone offered (sign-out by the
  // user).
  void reset();
  // The modes the service offers the user (EnabledTelvoxModes' bits);
  // the standard mode alone until the network side tells.
  unsigned getEnabledModes() const;
  void setEnabledModes(unsigned modes);
  // Every mode the client knows, 0 to 6.
  unsigned getAllModes() const { return (1u << (LastMode + 1)) - 1u; }

  HandlerList<ITelvoxModeEventHandler> telvoxModeEventHandlers_;

 private:
  mutable std::mutex mutex_;
  int mode_ = Standard;
  unsigned enabledModes_ = 1u << Standard;
};

}  // namespace Data
}  // namespace VRQ
