#pragma once
// Menus and the menu loop (MF_*, TPM_*, menu functions).

#include <win/base.h>
