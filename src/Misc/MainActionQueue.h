#pragma once
// The run's main action queue: the queue of the user-interface thread
// that the program makes at start-up, for code that has no other way to
// reach it. Null before it is set and after it is reset.

namespace VRQ {

class ActionQueue;

void setMainActionQueue(ActionQueue* queue);
ActionQueue* getMainActionQueue();
void resetMainActionQueue();

}  // namespace VRQ
