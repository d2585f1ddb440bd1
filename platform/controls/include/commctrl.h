#pragma once
// The common controls' interface: tooltips (TTM_*, TTN_*, TTF_*, TOOLINFOW)
// and the shared notification header. Later common controls add theirs here.

#include <windows.h>
