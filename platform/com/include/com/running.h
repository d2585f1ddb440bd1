#pragma once
// The running-object table of this process: objects published under their
// class id, found by other code of the process with GetActiveObject.

#include <com/guid.h>
#include <com/unknown.h>

// Strong registration: the table holds a reference until revoked.
#define ACTIVEOBJECT_STRONG 0x0
#define ACTIVEOBJECT_WEAK 0x1

// The cookie is never 0. A later registration of the same class hides the
// earlier one until it is revoked.
HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD dwFlags, DWORD* pdwRegister);
// E_INVALIDARG for a cookie not registered.
HRESULT RevokeActiveObject(DWORD dwRegister, void* pvReserved);
// MK_E_UNAVAILABLE when no object of the class is registered.
HRESULT GetActiveObject(REFCLSID rclsid, void* pvReserved, IUnknown** ppunk);
