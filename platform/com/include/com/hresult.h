#pragma once
// Result codes of component calls: the common ones live with the Win32
// surface; these are the component model's own.

#include <kernel/hresult.h>

#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
