#pragma once
// The CSTA (TR/87) sessions of desk-phone control: active between sign-in
// and shutdown.

#include <atomic>

namespace VRQ {
namespace Data {

class TR87SessionEventManager {
 public:
  static TR87SessionEventManager& instance();

  void activate() { active_ = true; }
  void deactivate() { active_ = false; }
  bool isActive() const { return active_; }

 private:
  std::atomic<bool> active_{false};
};

}  // namespace Data
}  // namespace VRQ
