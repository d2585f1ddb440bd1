#include "Misc/VRQException.h"

#include <cerrno>

#include <windows.h>

namespace VRQ {

VRQException::VRQException(const char* typeName, const char* message)
    : message_(message ? message : ""), typeName_(typeName ? typeName : "") {}

VRQException::~VRQException() = default;

const char* VRQException::what() const noexcept { return message_; }

namespace DbgMsg {

int GetErrno() { return errno; }

unsigned int GetLastErrorId() {
  int e = errno;
  return e != 0 ? static_cast<unsigned int>(e) : static_cast<unsigned int>(GetLastError());
}

void reportAssertion(const Locus& locus, const char* condition, unsigned int lastError, int errnoValue) {
  if (isOpen(ErrorId)) {
    Tracer t(locus, LogLineType::LLT_Default());
    t << "Assertion failed: \"" << condition << "  OS ERROR: " << lastError << " errno: " << errnoValue;
  }
  printBackTrace();
}

void reportThrow(const Locus& locus, const char* construction, const std::string& info, unsigned int lastError,
                 int errnoValue) {
  if (isOpen(ErrorId)) {
    Tracer t(locus, LogLineType::LLT_Default());
    t << "Throwing " << construction << " : " << info << "  OS ERROR: " << lastError << " errno: " << errnoValue;
  }
  printBackTrace();
}

}  // namespace DbgMsg
}  // namespace VRQ
