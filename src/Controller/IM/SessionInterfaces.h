#pragma once
// What a conversation needs of its session: the session's face towards
// routing, which the session controller implements. A conversation asks it
// for the party, whether a call or a collaboration is alive, and to take a
// changed party over.

#include "Controller/SessionRouting/SessionListener.h"
