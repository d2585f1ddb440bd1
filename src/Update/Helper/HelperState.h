#pragma once
// What the helper's operations share: the policy, and whether terminate came.

#include "Update/Helper/HelperService.h"
#include "Update/HelperProtocolTypes.h"

namespace ASUHelper {

struct HelperState {
  explicit HelperState(const AccessPolicy& policy) : policy(policy) {}
  const AccessPolicy& policy;
  bool terminated = false;
};

}  // namespace ASUHelper
