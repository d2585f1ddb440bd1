#pragma once
// Called back by a string interpreter when what a text's tags need becomes
// available later.

#include "Misc/NetProvAction.h"

namespace VRQ {

class IUpperLayerProvHandler {
 public:
  virtual ~IUpperLayerProvHandler() = default;
  virtual void performAction(NetProvAction action) = 0;
};

}  // namespace VRQ
