#pragma once
// Static controls: styles (SS_*) and messages (STM_*).

#include <win/base.h>
