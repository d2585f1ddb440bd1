#include "Controller/SignIn/ReLoginBackoff.h"

#include <algorithm>
#include <memory>
#include <random>

namespace VRQ {
namespace Controller {

std::function<double()> ReLoginBackoff::seededRandom() {
  auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
  return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

ReLoginBackoff::ReLoginBackoff(std::function<double()> random) : random_(std::move(random)) {
  if (!random_) random_ = seededRandom();
}

std::int64_t ReLoginBackoff::nextDelayMs() {
  std::int64_t nominal = kFirstDelayMs;
  for (int i = 0; i < attempts_ && nominal < kLongestDelayMs; ++i) nominal *= 2;
  nominal = std::min(nominal, kLongestDelayMs);
  ++attempts_;
  const double r = std::clamp(random_(), 0.0, 1.0);
  return nominal - static_cast<std::int64_t>(static_cast<double>(nominal) * 0.2 * r);
}

}  // namespace Controller
}  // namespace VRQ
