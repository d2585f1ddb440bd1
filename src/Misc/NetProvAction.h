#pragma once
// Provisioning actions that a string interpreter hands back to the object
// that asked it, once the data its tags need is there.

namespace VRQ {

enum NetProvAction : int {
  NPA_ActivateSkinRedirectionControl = 1,
  // The client API's provisioned pages, opened again.
  NPA_DisplayHelp = 2,
  NPA_DisplayPortivo = 3,
  NPA_DisplayRoutes = 4,
};

}  // namespace VRQ
