#pragma once
// The network configuration interfaces: network components (services,
// protocols, adapters) by setup class, installed from the inf files of the
// driver store, bound to the network adapters, changed under a write lock
// that is held across processes.
//
// Components are kept in the registry store, each under the key
// "{class}\{instance}" of HKEY_LOCAL_MACHINE's
// SYSTEM\CurrentControlSet\Control\Network: "ComponentId", "DisplayName", "InfPath" (the name of the inf
// copied into the Windows folder's "inf"), "BindsTo" (the adapter kind the
// inf names), "Bindings" (the adapters it is bound to). The adapters are the
// machine's network interfaces, read only, or those a test lists
// (netcfg/adapters.h). A change of a protected key fails with
// E_ACCESSDENIED. The write lock's wait runs on the platform's clock.
//
// The inf files are a small ini-like subset:
//   [Version]  Class=NetService
//   [Component]  Id=<component id>  DisplayName=<text>
//                BindsTo=<adapter kind, e.g. ethernet>  Restart=1 (optional)

#include <com/guid.h>
#include <com/unknown.h>
#include <kernel/base.h>

#include <cstddef>

extern const CLSID CLSID_CNetCfg;
extern const IID IID_INetCfg;
extern const IID IID_INetCfgLock;
extern const IID IID_INetCfgClass;
extern const IID IID_INetCfgClassSetup;
extern const IID IID_INetCfgComponent;
extern const IID IID_IEnumNetCfgComponent;
extern const IID IID_INetCfgComponentBindings;
extern const GUID GUID_DEVCLASS_NET;
extern const GUID GUID_DEVCLASS_NETSERVICE;

#define NETCFG_S_REBOOT ((HRESULT)0x0004A020L)
#define NETCFG_E_ALREADY_INITIALIZED ((HRESULT)0x8004A020L)
#define NETCFG_E_NOT_INITIALIZED ((HRESULT)0x8004A021L)
#define NETCFG_E_NO_WRITE_LOCK ((HRESULT)0x8004A024L)

enum OBO_TOKEN_TYPE { OBO_USER = 1, OBO_COMPONENT = 2, OBO_SOFTWARE = 3 };

struct INetCfgComponent;

struct OBO_TOKEN {
  OBO_TOKEN_TYPE Type;
  INetCfgComponent* pncc;
  LPCWSTR pszwManufacturer;
  LPCWSTR pszwProduct;
  LPCWSTR pszwDisplayName;
  BOOL fRegistered;
};

struct IEnumNetCfgComponent : IUnknown {
  // S_FALSE with fewer than asked at the end.
  virtual HRESULT Next(ULONG count, INetCfgComponent** components, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumNetCfgComponent** copy) = 0;
};

struct INetCfg : IUnknown {
  virtual HRESULT Initialize(void* reserved) = 0;
  virtual HRESULT Uninitialize() = 0;
  virtual HRESULT Apply() = 0;
  virtual HRESULT Cancel() = 0;
  virtual HRESULT EnumComponents(const GUID* classGuid, IEnumNetCfgComponent** components) = 0;
  virtual HRESULT FindComponent(LPCWSTR id, INetCfgComponent** component) = 0;
  virtual HRESULT QueryNetCfgClass(const GUID* classGuid, REFIID riid, void** object) = 0;
};

struct INetCfgLock : IUnknown {
  // S_FALSE when another client held it for the whole wait; its name is
  // given in `holder` (free with CoTaskMemFree).
  virtual HRESULT AcquireWriteLock(DWORD timeoutMs, LPCWSTR clientName, LPWSTR* holder) = 0;
  virtual HRESULT ReleaseWriteLock() = 0;
  virtual HRESULT IsWriteLocked(LPWSTR* holder) = 0;
};

struct INetCfgClass : IUnknown {
  // S_FALSE when there is none.
  virtual HRESULT FindComponent(LPCWSTR id, INetCfgComponent** component) = 0;
  virtual HRESULT EnumComponents(IEnumNetCfgComponent** components) = 0;
};

struct INetCfgClassSetup : IUnknown {
  virtual HRESULT SelectAndInstall(HWND parent, OBO_TOKEN* obo, INetCfgComponent** component) = 0;
  virtual HRESULT Install(LPCWSTR id, OBO_TOKEN* obo, DWORD setupFlags, DWORD upgradeFromBuild, LPCWSTR answerFile,
                          LPCWSTR answerSections, INetCfgComponent** component) = 0;
  virtual HRESULT DeInstall(INetCfgComponent* component, OBO_TOKEN* obo, LPWSTR* references) = 0;
};

struct INetCfgComponent : IUnknown {
  // Texts are allocated with CoTaskMemAlloc.
  virtual HRESULT GetDisplayName(LPWSTR* name) = 0;
  virtual HRESULT SetDisplayName(LPCWSTR name) = 0;
  virtual HRESULT GetHelpText(LPWSTR* text) = 0;
  virtual HRESULT GetId(LPWSTR* id) = 0;
  virtual HRESULT GetCharacteristics(DWORD* flags) = 0;
  virtual HRESULT GetInstanceGuid(GUID* guid) = 0;
  virtual HRESULT GetPnpDevNodeId(LPWSTR* id) = 0;
  virtual HRESULT GetClassGuid(GUID* guid) = 0;
  virtual HRESULT GetBindName(LPWSTR* name) = 0;
  virtual HRESULT GetDeviceStatus(ULONG* status) = 0;
};

struct INetCfgComponentBindings : IUnknown {
  virtual HRESULT BindTo(INetCfgComponent* other) = 0;
  virtual HRESULT UnbindFrom(INetCfgComponent* other) = 0;
  virtual HRESULT SupportsBindingInterface(DWORD flags, LPCWSTR interfaceName) = 0;
  // S_OK or S_FALSE.
  virtual HRESULT IsBoundTo(INetCfgComponent* other) = 0;
  virtual HRESULT IsBindableTo(INetCfgComponent* other) = 0;
};

void* CoTaskMemAlloc(std::size_t bytes);
void CoTaskMemFree(void* memory);
