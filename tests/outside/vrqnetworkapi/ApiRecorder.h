#pragma once
// A dispatch interface that writes each API event it receives as a short
// line, in order, and keeps a copy of the call events.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "VRQSoap/IEventDispatchIF.h"

namespace VRQTest {

class ApiRecorder : public VRQ::ClientAPI::IEventDispatchIF {
 public:
  void dispatchEvent(const VRQClientAPI::API__Event& event) override;

  std::vector<std::string> take();
  // Every event received so far, as copies.
  std::vector<std::shared_ptr<VRQClientAPI::API__Event>> events() const;
  // The dialog identity the last call event carried (a forward's new one
  // included), as a controlling program keeps it.
  VRQClientAPI::API__DialogId lastDialog() const;
  // The same for the last collaboration event.
  VRQClientAPI::API__DialogId lastCollabDialog() const;
  unsigned long lastThread = 0;

  static std::string lineOf(const VRQClientAPI::API__Event& event);

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::shared_ptr<VRQClientAPI::API__Event>> events_;
};

}  // namespace VRQTest
