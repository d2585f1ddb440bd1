#pragma once
// List boxes: styles (LBS_*), messages (LB_*) and notifications (LBN_*).

#include <win/base.h>
