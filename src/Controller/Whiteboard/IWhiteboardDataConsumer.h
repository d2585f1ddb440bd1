#pragma once
// Where the collaboration hands each whiteboard line received from the other
// party, unchanged.

#include <string>

namespace VRQ {
namespace Controller {

class IWhiteboardDataConsumer {
 public:
  virtual ~IWhiteboardDataConsumer() = default;
  virtual void onWhiteboardData(const std::string& line) = 0;
};

}  // namespace Controller
}  // namespace VRQ
