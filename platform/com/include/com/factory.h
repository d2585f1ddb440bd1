#pragma once
// Class objects: a module enters the factory of a class in the process's
// class table, and CoCreateInstance of the class asks that factory.
// Program identifiers map to class ids through the registry stand-in's
// HKEY_CLASSES_ROOT ("VRQ.Prog\CLSID" default value and
// "CLSID\{class}\ProgID").

#include <com/guid.h>
#include <com/oleauto.h>
#include <com/unknown.h>
#include <com/hresult.h>

#include <string>

#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111L)
#define REGCLS_SINGLEUSE 0
#define REGCLS_MULTIPLEUSE 1

extern const IID IID_IClassFactory;

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT LockServer(BOOL fLock) = 0;

 protected:
  ~IClassFactory() = default;
};

// The table holds a reference to the factory until revoked; the cookie is
// never 0. A single-use factory leaves the table after serving one
// creation, so that the next one finds the class unregistered.
HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags, DWORD* lpdwRegister);
// E_INVALIDARG for a cookie not registered.
HRESULT CoRevokeClassObject(DWORD dwRegister);
// The factory of the class for CoCreateInstance, with a reference; null
// when none is registered.
IClassFactory* comFindClassObject(REFCLSID rclsid);

// CO_E_CLASSSTRING when the ProgID is not registered.
HRESULT CLSIDFromProgID(const OLECHAR* lpszProgID, CLSID* lpclsid);
// REGDB_E_CLASSNOTREG when the class has no ProgID; the caller frees the
// string with SysFreeString.
HRESULT ProgIDFromCLSID(REFCLSID clsid, BSTR* lplpszProgID);

namespace win {
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case.
std::wstring guidText(REFGUID guid);
bool guidFromText(const std::wstring& text, GUID* guid);
}  // namespace win
