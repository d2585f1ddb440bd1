#pragma once
// The call controllers' lines of the advanced-user log.

#include <string>

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

inline void advLog(const std::string& text) { VRQ_TRACE(DbgMsg::AdvUserLogId, text); }

}  // namespace Controller
}  // namespace VRQ
