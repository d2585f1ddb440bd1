#pragma once
// What the whiteboard asks of the collaboration that carries it: to be given
// the lines the other party sends, to send its own, and to be ended.

#include <string>

namespace VRQ {
namespace Controller {

class IWhiteboardDataConsumer;

class IWhiteboardEventConsumer {
 public:
  virtual ~IWhiteboardEventConsumer() = default;
  virtual void setDataConsumer(IWhiteboardDataConsumer* consumer) = 0;
  // The user closed the whiteboard: the whiteboard task ends.
  virtual void onWhiteboardClose() = 0;
  virtual void onSendWhiteboardLocalData(const std::string& line) = 0;
};

// What the view manager builds a whiteboard with.
struct WhiteboardParams {
  std::wstring remoteUser;
  IWhiteboardEventConsumer* consumer_ = nullptr;
};

}  // namespace Controller
}  // namespace VRQ
