#pragma once
// Scroll bars: a window's own bars and the scroll bar control (SB_*, SBS_*, SBM_*, SIF_*).

#include <win/base.h>
