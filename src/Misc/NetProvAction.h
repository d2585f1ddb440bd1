#pragma once
// Provisioning actions that a string interpreter hands back to the object
// that asked it, once the data its tags need is there.

namespace VRQ {

enum NetProvAction : int {
  NPA_ActivateSkinRedirectionControl = 1,
};

}  // namespace VRQ
