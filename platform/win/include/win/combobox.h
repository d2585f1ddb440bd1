#pragma once
// Combo boxes: styles (CBS_*), messages (CB_*) and notifications (CBN_*).

#include <win/base.h>
