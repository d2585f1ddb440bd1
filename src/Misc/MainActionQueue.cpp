#include "Misc/MainActionQueue.h"

#include "Misc/Runtime.h"

namespace VRQ {

void setMainActionQueue(ActionQueue* queue) { Misc::Runtime::current().setMainActionQueue(queue); }

ActionQueue* getMainActionQueue() { return Misc::Runtime::current().mainActionQueue(); }

void resetMainActionQueue() { Misc::Runtime::current().setMainActionQueue(nullptr); }

}  // namespace VRQ
