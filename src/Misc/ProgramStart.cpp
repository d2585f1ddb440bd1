#include "Misc/ProgramStart.h"

#include <kernel/process.h>

#include <clocale>
#include <cstdlib>

#include "Misc/DbgMsg.h"

namespace VRQ {

void initProgram() {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  win::ignoreBrokenPipes();
  DbgMsg::initChannels(std::getenv("VRQ_TRACE_CHANNELS"));
}

}  // namespace VRQ
