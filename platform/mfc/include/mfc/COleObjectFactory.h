#pragma once
// Automation servers: the class factory of a creatable class, kept in the
// module's list of factories from static initialisation on, and the OLE
// start-up calls of the application. COM is the in-process stand-in: a
// factory entered with RegisterAll serves CoCreateInstance in this
// process; UpdateRegistryAll writes the class's registration (ProgID,
// class id, this program as its local server) under HKEY_CLASSES_ROOT.

#include <mfc/CObject.h>
#include <objbase.h>
#include <com/typelib.h>

#include <memory>
#include <string>

// What the factory needs of the objects it makes: their IUnknown, through
// the object (MFC's CCmdTarget carries this with its interface maps; here
// the automation class implements it).
class CAutomationTarget {
 public:
  virtual HRESULT ExternalQueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG ExternalRelease() = 0;

 protected:
  ~CAutomationTarget() = default;
};

class COleObjectFactory {
 public:
  // `multiInstance`: every creation needs a new copy of the program, so the
  // factory is entered for single use.
  COleObjectFactory(REFCLSID clsid, CRuntimeClass* runtimeClass, BOOL multiInstance, LPCWSTR progId);
  ~COleObjectFactory();
  COleObjectFactory(const COleObjectFactory&) = delete;
  COleObjectFactory& operator=(const COleObjectFactory&) = delete;

  // Enters every factory of the module in the class table.
  static BOOL RegisterAll();
  // Withdraws them again.
  static void RevokeAll();
  // Writes (bRegister) or removes every factory's registration.
  static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);

  BOOL Register();
  void Revoke();
  BOOL UpdateRegistry(BOOL bRegister);
  BOOL IsRegistered() const { return m_dwRegister != 0; }
  REFCLSID GetClassID() const { return m_clsid; }

 protected:
  // A new object of the runtime class, with the creator's reference.
  virtual CObject* OnCreateObject();

 private:
  class Factory;
  friend class Factory;
  HRESULT createInstance(REFIID riid, void** ppv);

  CLSID m_clsid;
  CRuntimeClass* m_pRuntimeClass;
  BOOL m_bMultiInstance;
  std::wstring m_progId;
  DWORD m_dwRegister = 0;
  COleObjectFactory* m_pNextFactory = nullptr;
  std::unique_ptr<Factory> factory_;
};

// COM and OLE for the calling thread; FALSE when COM cannot start.
BOOL AfxOleInit();

// The type libraries the module carries as its TYPELIB resources, each made
// by a function of the module's, by library id.
void AfxAddTypeLibResource(REFGUID tlid, ITypeLib* (*make)());
// Registers the module's type library of that id; FALSE when it carries
// none.
BOOL AfxOleRegisterTypeLib(HINSTANCE hInstance, REFGUID tlid, LPCWSTR fileName = nullptr);
