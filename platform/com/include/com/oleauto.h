#pragma once
// Automation types: length-prefixed, zero-terminated wide strings handed
// across component calls (the callee allocates, the receiver frees them with
// SysFreeString) and the automation boolean.

#include <kernel/base.h>
#include <kernel/hresult.h>

typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;

BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

struct IUnknown;
struct IDispatch;

// Variants: a type tag and the value of that type.
typedef unsigned short VARTYPE;
enum VARENUM {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  // Or-ed with a type: the variant points at a value of that type owned by
  // the caller (an [out] parameter); clearing it frees nothing.
  VT_BYREF = 0x4000
};

typedef struct tagVARIANT {
  VARTYPE vt;
  union {
    LONG lVal;
    SHORT iVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    LONG* plVal;
    BSTR* pbstrVal;
    VARIANT_BOOL* pboolVal;
  };
} VARIANT;
typedef VARIANT VARIANTARG;

// VT_EMPTY, nothing held.
void VariantInit(VARIANT* variant);
// Frees what the variant holds (a string, a reference) and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* variant);
