#pragma once
// The exception family of skinned components (declared with the skin engine,
// whose property reader throws them as well).

#include "Skin/ComponentExceptions.h"
