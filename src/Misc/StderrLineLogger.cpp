#include "Misc/StderrLineLogger.h"
#include "Misc/Runtime.h"

#include <cstdio>

namespace VRQ {
namespace DbgMsg {

StderrLineLogger& StderrLineLogger::instance() {
  return VRQ::Misc::Runtime::current().object<StderrLineLogger>([] { return new StderrLineLogger; });
}

void StderrLineLogger::logLine(const std::string& line, const LogLineType& type) {
  // One write per line keeps lines of different threads whole.
  std::string text = type.prefix() + line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace DbgMsg
}  // namespace VRQ
