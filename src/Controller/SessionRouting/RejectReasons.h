#pragma once
// The network library's reject reasons as routing gives them, for sessions
// and collaborations alike.

namespace VRQ {
namespace Controller {

enum RejectReason : int { kRejectDoNotDisturb = 0, kRejectRefused = 1 };

}  // namespace Controller
}  // namespace VRQ
