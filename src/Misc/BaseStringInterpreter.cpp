#include "Misc/BaseStringInterpreter.h"

#include "Misc/DbgMsg.h"

namespace VRQ {

BaseStringInterpreter::~BaseStringInterpreter() = default;

std::wstring BaseStringInterpreter::interpretString(const std::wstring& text, IUpperLayerProvHandler* handler,
                                                    NetProvAction action) const {
  VRQ_TRACE_FUNCTION();
  return interpretStringImpl(text, handler, action);
}

}  // namespace VRQ
