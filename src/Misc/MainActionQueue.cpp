#include "Misc/MainActionQueue.h"

#include <atomic>

namespace VRQ {

namespace {
std::atomic<ActionQueue*> mainQueue{nullptr};
}  // namespace

void setMainActionQueue(ActionQueue* queue) { mainQueue = queue; }

ActionQueue* getMainActionQueue() { return mainQueue; }

void resetMainActionQueue() { mainQueue = nullptr; }

}  // namespace VRQ
