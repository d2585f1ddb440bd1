#pragma once
// Creating objects by class identifier, within this process only. Modules
// that provide classes register a creator for each of them.

#include <com/guid.h>
#include <com/unknown.h>

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

// S_OK on the thread's first call, S_FALSE on later ones.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* outer, DWORD clsContext, REFIID riid, LPVOID* ppv);

// Makes a new object of one class and asks it for `riid`.
typedef HRESULT (*ComClassCreator)(REFIID riid, void** ppv);
// A later registration of the same class replaces the earlier one.
HRESULT CoRegisterClassCreator(REFCLSID rclsid, ComClassCreator creator);
// S_FALSE when the class was not registered.
HRESULT CoRevokeClassCreator(REFCLSID rclsid);
