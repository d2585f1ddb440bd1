#include "Misc/ProgramStart.h"

#include <clocale>
#include <cstdlib>

#include "Misc/DbgMsg.h"

namespace VRQ {

void initProgram() {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  DbgMsg::initChannels(std::getenv("VRQ_TRACE_CHANNELS"));
}

}  // namespace VRQ
