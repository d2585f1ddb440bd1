#pragma once
// Automation types: length-prefixed, zero-terminated wide strings handed
// across component calls (the callee allocates, the receiver frees them with
// SysFreeString) and the automation boolean.

#include <win/base.h>

typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;

BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)
