#include "Misc/Liveness.h"

namespace VRQ {

Liveness::Liveness() : state_(std::make_shared<std::atomic<bool>>(true)) {}

Liveness::Liveness(const Liveness&) : Liveness() {}

Liveness::~Liveness() { end(); }

void Liveness::end() { state_->store(false, std::memory_order_release); }

}  // namespace VRQ
