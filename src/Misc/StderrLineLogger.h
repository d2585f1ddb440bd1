#pragma once
// Writes trace lines to standard error, so tracing works before the client's
// own log store exists (VRQ_TRACE_CHANNELS).

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace DbgMsg {

class StderrLineLogger : public LineLogger {
 public:
  static StderrLineLogger& instance();
  void logLine(const std::string& line, const LogLineType& type) override;
};

}  // namespace DbgMsg
}  // namespace VRQ
