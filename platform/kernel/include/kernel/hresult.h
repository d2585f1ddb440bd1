/*
 * Defines signed result codes whose sign alone separates success from failure, so S_FALSE also
 * passes SUCCEEDED.
 */
#pragma once
// Result codes of the shell and COM style interfaces.

#include <kernel/base.h>

#ifndef QUENBY_WIN_HRESULT_DEFINED
#define QUENBY_WIN_HRESULT_DEFINED
typedef LONG HRESULT;
#endif

#ifndef S_OK
#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_ABORT ((HRESULT)0x80004004L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_ACCESSDENIED ((HRESULT)0x80070005L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
// Zero and negative values pass through unchanged; a positive code keeps its low 16 bits, so 5
// becomes 0x80070005, equal to E_ACCESSDENIED. The argument is evaluated twice.
#define HRESULT_FROM_WIN32(x) \
  ((HRESULT)(x) <= 0 ? ((HRESULT)(x)) : ((HRESULT)(((x)&0x0000FFFF) | (7 << 16) | 0x80000000)))
#endif
