#pragma once
// The delays between automatic re-login attempts: 5 s after the first loss,
// doubling with each further failed attempt up to 5 minutes, each cut by up
// to a fifth at random so that many clients that lost one server do not all
// come back in the same second.

#include <cstdint>
#include <functional>

namespace VRQ {
namespace Controller {

class ReLoginBackoff {
 public:
  static constexpr std::int64_t kFirstDelayMs = 5000;
  static constexpr std::int64_t kLongestDelayMs = 300000;

  // `random` gives values in [0, 1); by default a seeded engine of its own.
  explicit ReLoginBackoff(std::function<double()> random = {});
  // Values in [0, 1) from an engine seeded by the system.
  static std::function<double()> seededRandom();

  // The delay of the next attempt; each call counts one attempt.
  std::int64_t nextDelayMs();
  // A successful sign-in starts over at 5 s.
  void reset() { attempts_ = 0; }
  int attempts() const { return attempts_; }

 private:
  std::function<double()> random_;
  int attempts_ = 0;
};

}  // namespace Controller
}  // namespace VRQ
