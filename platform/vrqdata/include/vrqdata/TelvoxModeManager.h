#pragma once
// The Telvox mode: how the client's calls relate to the user's other phones.
// Mode 0 is not known yet, 1 the client alone; 2 and above are the converged
// modes, in which calls are also driven on a desk or mobile phone. The
// network side reports the modes the service offers.

#include <mutex>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

class ITelvoxModeEventHandler {
 public:
  virtual ~ITelvoxModeEventHandler() = default;
  // The service offers several modes: the user is to choose one.
  virtual void onMultipleModesAvailable() = 0;
  virtual void onTelvoxModeChanged() = 0;
};

class TelvoxModeManager {
 public:
  enum Mode { Unknown = 0, Standalone = 1, FirstConverged = 2 };
  // Bits of the mode options of onNetworkMode.
  enum Options { MultipleModesAvailable = 0x1 };

  static TelvoxModeManager& instance();

  int getTelvoxMode() const;
  bool isConverged() const;
  // From the network side: the mode in force and its options.
  void onNetworkMode(int mode, int options);
  // The user's choice among several modes.
  void setTelvoxMode(int mode);
  // Back to not known (sign-out).
  void reset();

  HandlerList<ITelvoxModeEventHandler> telvoxModeEventHandlers_;

 private:
  mutable std::mutex mutex_;
  int mode_ = Unknown;
};

}  // namespace Data
}  // namespace VRQ
