#pragma once
// Buttons: styles (BS_*), messages (BM_*), notifications (BN_*) and states.

#include <win/base.h>
