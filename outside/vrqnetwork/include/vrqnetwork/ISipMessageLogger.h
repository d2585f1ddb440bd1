#pragma once
// Where the library writes the SIP messages it sends and receives; apart
// from the facade so that a log store can take the role without it.

#include <string>

namespace VRQ {
namespace Net {

class ISipMessageLogger {
 public:
  virtual ~ISipMessageLogger();
  // On the library's thread. Secrets never appear in `message`.
  virtual void logSipMessage(bool sent, const std::string& message) = 0;
};

}  // namespace Net
}  // namespace VRQ
