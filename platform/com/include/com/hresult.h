#pragma once
// Result codes of component calls: the common ones live with the Win32
// surface; these are the component model's own.

#include <kernel/hresult.h>

#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)

// Results an interface defines for itself: severity error, FACILITY_ITF.
#define SEVERITY_SUCCESS 0
#define SEVERITY_ERROR 1
#define FACILITY_ITF 4
#define MAKE_HRESULT(sev, fac, code) \
  ((HRESULT)(((unsigned long)(sev) << 31) | ((unsigned long)(fac) << 16) | ((unsigned long)(code))))

// A call made on a thread other than the object's apartment: nothing
// marshals calls here, so they are refused.
#define RPC_E_WRONG_THREAD ((HRESULT)0x8001010EL)
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3L)
#define MK_E_UNAVAILABLE ((HRESULT)0x800401E3L)
