#pragma once
// The session window the routing opens for a party's IM session or
// collaboration: its kind by the Telvox mode, and whether it is converged.

#include "Controller/SessionRouting/SessionListener.h"

namespace VRQ {
namespace Data {
class TelvoxModeManager;
}
namespace Controller {

SessionViewParams sessionWindowFor(const Data::TelvoxModeManager& modes, const Net::RemotePartyInfo& party,
                                   bool& converged);

}  // namespace Controller
}  // namespace VRQ
