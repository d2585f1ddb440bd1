#pragma once
// Accessibility: what accessible objects answer about themselves.

#include <com/oleauto.h>

// The child id that names the object itself.
#define CHILDID_SELF 0
