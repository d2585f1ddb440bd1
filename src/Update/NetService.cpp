#include "Update/NetService.h"

#include <com/create.h>
#include <difxapi.h>
#include <kernel/library.h>
#include <kernel/paths.h>
#include <kernel/registry.h>

#include <vector>

#include "Update/Logger.h"
#include "Update/TextHelpers.h"

namespace ASUScriptEngine {

const wchar_t* const kNetConfigClientName = L"TESSALY_ASU";

namespace {

template <class I>
void releaseInterface(I*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

void invalidState(const char* source, int line) { logLine("Invalid state (%s, %d)", source, line); }

// A text the configuration allocated, taken over.
std::wstring taken(LPWSTR text) {
  std::wstring out = text != nullptr ? text : L"";
  CoTaskMemFree(text);
  return out;
}

std::wstring guidKeyPart(const GUID& g) {
  return formatText(L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned long>(g.Data1),
                    static_cast<int>(g.Data2), static_cast<int>(g.Data3), static_cast<int>(g.Data4[0]),
                    static_cast<int>(g.Data4[1]), static_cast<int>(g.Data4[2]), static_cast<int>(g.Data4[3]),
                    static_cast<int>(g.Data4[4]), static_cast<int>(g.Data4[5]), static_cast<int>(g.Data4[6]),
                    static_cast<int>(g.Data4[7]));
}

template <class F>
bool bindEntry(HMODULE module, const char* name, F& function) {
  function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}

// One driver-package call with the library loaded for it and freed after.
template <class F>
bool driverPackageCall(const char* entry, const char* missing, const std::wstring& infPath, bool& restart,
                       unsigned flags, bool install) {
  HMODULE library = LoadLibraryW(L"DIFxAPI.dll");
  if (library == nullptr) {
    logLine("DIFxAPI.dll not loaded");
    return false;
  }
  F function = nullptr;
  if (!bindEntry(library, entry, function)) {
    FreeLibrary(library);
    logLine(missing);
    return false;
  }
  BOOL reboot = FALSE;
  const std::wstring inf = checkInfFile(infPath);
  const DWORD result = function(inf.c_str(), flags, nullptr, &reboot);
  FreeLibrary(library);
  const bool ok = result == 0 || (install && result == ERROR_NO_DEVICE_ID_FOUND_IN_STORE);
  if (!ok) {
    logLine(install ? "DriverPackageInstall returned %08x." : "DriverPackageUninstall returned %08x.",
            static_cast<unsigned long>(result));
    return false;
  }
  logLine(install ? "DriverPackage: installed %s" : "DriverPackage: uninstalled %s", inf);
  restart = reboot != FALSE;
  return true;
}

}  // namespace

bool installDriverPackage(const std::wstring& infPath, bool& restart, unsigned flags) {
  return driverPackageCall<PFN_DriverPackageInstallW>("DriverPackageInstallW",
                                                      "Could not load DriverPackageInstallW function", infPath,
                                                      restart, flags, true);
}

bool uninstallDriverPackage(const std::wstring& infPath, bool& restart, unsigned flags) {
  return driverPackageCall<PFN_DriverPackageUninstallW>("DriverPackageUninstallW",
                                                        "Could not load DriverPackageUninstallW function", infPath,
                                                        restart, flags, false);
}

std::wstring checkInfFile(const std::wstring& infPath) {
  if (infPath.empty()) logLine("Invalid driver INF file");
  return infPath;
}

// ---- NetComponent ----

NetComponent::~NetComponent() { releaseInterface(component_); }

namespace {

// A text of the component; empty, logged, when it cannot give it.
std::wstring componentText(INetCfgComponent* component, HRESULT (INetCfgComponent::*get)(LPWSTR*),
                           const char* message) {
  if (component == nullptr) return std::wstring();
  LPWSTR text = nullptr;
  const HRESULT hr = (component->*get)(&text);
  if (hr != S_OK) {
    logLine(message, static_cast<long>(hr));
    return std::wstring();
  }
  return taken(text);
}

}  // namespace

std::wstring NetComponent::getDisplayName() {
  return componentText(component_, &INetCfgComponent::GetDisplayName,
                       "Could not get component display name. result = %d");
}

std::wstring NetComponent::getId() {
  return componentText(component_, &INetCfgComponent::GetId, "Could not get component id. result = %d");
}

std::unique_ptr<NetComponentBindings> NetComponent::getBindings() {
  if (component_ == nullptr) {
    invalidState("NetComponent", __LINE__);
    return nullptr;
  }
  INetCfgComponentBindings* bindings = nullptr;
  const HRESULT hr = component_->QueryInterface(IID_INetCfgComponentBindings, reinterpret_cast<void**>(&bindings));
  if (hr != S_OK) {
    logLine("Could not component bindings. result = %d", static_cast<long>(hr));
    return nullptr;
  }
  return std::make_unique<NetComponentBindings>(bindings);
}

std::wstring NetComponent::getInfPath() {
  if (component_ == nullptr) {
    invalidState("NetComponent", __LINE__);
    return std::wstring();
  }
  GUID classGuid{}, instanceGuid{};
  HRESULT hr = component_->GetClassGuid(&classGuid);
  if (hr != S_OK) {
    logLine("Could not get component class GUID. result = %d", static_cast<long>(hr));
    classGuid = GUID{};
  }
  hr = component_->GetInstanceGuid(&instanceGuid);
  if (hr != S_OK) {
    logLine("Could not get component instance GUID. result = %d", static_cast<long>(hr));
    instanceGuid = GUID{};
  }
  const std::wstring keyPath =
      L"SYSTEM\\CurrentControlSet\\Control\\Network\\" + guidKeyPart(classGuid) + L"\\" + guidKeyPart(instanceGuid);
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key);
  if (status != ERROR_SUCCESS) {
    logLine("Could open registry key: %s, result = %08x", keyPath, static_cast<unsigned long>(status));
    return std::wstring();
  }
  wchar_t value[131] = {};  // at most 260 bytes
  DWORD size = 260;
  status = RegQueryValueExW(key, L"InfPath", nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) {
    logLine("Could get InfPath, result = %08x", static_cast<unsigned long>(status));
    return std::wstring();
  }
  wchar_t windows[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  return std::wstring(windows, length < MAX_PATH ? length : 0) + L"\\inf\\" + value;
}

// ---- NetComponentBindings ----

NetComponentBindings::~NetComponentBindings() { releaseInterface(bindings_); }

namespace {

typedef HRESULT (INetCfgComponentBindings::*BindingCall)(INetCfgComponent*);

// One question or change of the bindings about an adapter: S_OK is true;
// for a question S_FALSE is false without a word, anything else is logged.
bool bindingCall(INetCfgComponentBindings* bindings, BindingCall call, NetComponent& adapter, const char* message,
                 bool question, int line) {
  if (bindings == nullptr || adapter.get() == nullptr) {
    invalidState("NetComponentBindings", line);
    return false;
  }
  const HRESULT hr = (bindings->*call)(adapter.get());
  if (hr == S_OK) return true;
  if (!question || hr != S_FALSE) logLine(message, adapter.getDisplayName(), static_cast<long>(hr));
  return false;
}

}  // namespace

bool NetComponentBindings::bindTo(NetComponent& adapter) {
  return bindingCall(bindings_, &INetCfgComponentBindings::BindTo, adapter, "Could not bind to %s. result = %d", false,
                     __LINE__);
}

bool NetComponentBindings::unbindFrom(NetComponent& adapter) {
  return bindingCall(bindings_, &INetCfgComponentBindings::UnbindFrom, adapter,
                     "Could not unbind from %s. result = %d", false, __LINE__);
}

bool NetComponentBindings::isBoundTo(NetComponent& adapter) {
  return bindingCall(bindings_, &INetCfgComponentBindings::IsBoundTo, adapter,
                     "Could not verify if bound to %s. result = %d", true, __LINE__);
}

bool NetComponentBindings::isBindableTo(NetComponent& adapter) {
  return bindingCall(bindings_, &INetCfgComponentBindings::IsBindableTo, adapter,
                     "Could not verify if bindable to %s. result = %d", true, __LINE__);
}

// ---- NetConfigClass, NetConfigClassSetup ----

NetConfigClass::~NetConfigClass() { releaseInterface(class_); }

std::unique_ptr<NetComponent> NetConfigClass::findComponent(const std::wstring& id) {
  if (class_ == nullptr) {
    invalidState("NetConfigClass", __LINE__);
    return nullptr;
  }
  INetCfgComponent* component = nullptr;
  const HRESULT hr = class_->FindComponent(id.c_str(), &component);
  if (hr != S_OK) {
    logLine("Component %s not found. Result = %08x", id, static_cast<unsigned long>(hr));
    return nullptr;
  }
  return std::make_unique<NetComponent>(component);
}

NetConfigClassSetup::~NetConfigClassSetup() { releaseInterface(setup_); }

namespace {
OBO_TOKEN userToken() {
  OBO_TOKEN token{};
  token.Type = OBO_USER;
  return token;
}
}  // namespace

bool NetConfigClassSetup::install(const std::wstring& id, bool& restart) {
  if (setup_ == nullptr) {
    invalidState("NetConfigClassSetup", __LINE__);
    return false;
  }
  OBO_TOKEN token = userToken();
  INetCfgComponent* component = nullptr;
  const HRESULT hr = setup_->Install(id.c_str(), &token, 0, 0, nullptr, nullptr, &component);
  releaseInterface(component);
  if (hr != S_OK && hr != NETCFG_S_REBOOT) {
    logLine("Could not install %s. result = %08x", id, static_cast<unsigned long>(hr));
    return false;
  }
  restart = hr == NETCFG_S_REBOOT;
  return true;
}

bool NetConfigClassSetup::deinstall(NetComponent& component, bool& restart) {
  if (setup_ == nullptr || component.get() == nullptr) {
    invalidState("NetConfigClassSetup", __LINE__);
    return false;
  }
  OBO_TOKEN token = userToken();
  const HRESULT hr = setup_->DeInstall(component.get(), &token, nullptr);
  if (hr != S_OK && hr != NETCFG_S_REBOOT) {
    logLine("Could not uninstall %s. result = %08x", component.getDisplayName(), static_cast<unsigned long>(hr));
    return false;
  }
  restart = hr == NETCFG_S_REBOOT;
  return true;
}

// ---- NetConfig ----

NetConfig::NetConfig() { CoInitialize(nullptr); }

NetConfig::~NetConfig() {
  releaseInterface(enumeration_);
  release();
}

void NetConfig::release() {
  releaseInterface(lock_);
  releaseInterface(config_);
}

bool NetConfig::initialize(bool writeLock) {
  HRESULT hr = CoCreateInstance(CLSID_CNetCfg, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_INetCfg,
                                reinterpret_cast<void**>(&config_));
  if (hr != S_OK) {
    logLine("Unable to create net config. Result = %08x", static_cast<unsigned long>(hr));
    config_ = nullptr;
    return false;
  }
  if (writeLock) {
    hr = config_->QueryInterface(IID_INetCfgLock, reinterpret_cast<void**>(&lock_));
    if (hr != S_OK) {
      logLine("Unable to get lock to net config. Result = %08x", static_cast<unsigned long>(hr));
      release();
      return false;
    }
    LPWSTR holder = nullptr;
    hr = lock_->AcquireWriteLock(kNetConfigLockTimeoutMs, kNetConfigClientName, &holder);
    CoTaskMemFree(holder);
    if (hr != S_OK) {
      logLine("Unable to write lock net config. Result = %08x", static_cast<unsigned long>(hr));
      release();
      return false;
    }
  }
  hr = config_->Initialize(nullptr);
  if (hr != S_OK) {
    logLine("Unable to initialize net config. Result = %08x", static_cast<unsigned long>(hr));
    if (lock_ != nullptr) lock_->ReleaseWriteLock();
    release();
    return false;
  }
  return true;
}

bool NetConfig::uninitialize() {
  if (config_ == nullptr || enumeration_ != nullptr) {
    invalidState("NetConfig", __LINE__);
    return false;
  }
  config_->Uninitialize();
  if (lock_ != nullptr) {
    const HRESULT hr = lock_->ReleaseWriteLock();
    if (hr != S_OK) {
      logLine("Unable to release write lock on net config. Result = %08x", static_cast<unsigned long>(hr));
      return false;
    }
  }
  release();
  return true;
}

bool NetConfig::apply() {
  if (config_ == nullptr || lock_ == nullptr) {
    invalidState("NetConfig", __LINE__);
    return false;
  }
  const HRESULT hr = config_->Apply();
  if (hr != S_OK) {
    logLine("Unable to apply changes. Result = %08x", static_cast<unsigned long>(hr));
    return false;
  }
  return true;
}

template <class Wrapper, class I>
std::unique_ptr<Wrapper> NetConfig::queryClass(const GUID& classGuid, const IID& iid, const char* message, int line) {
  if (config_ == nullptr) {
    invalidState("NetConfig", line);
    return nullptr;
  }
  I* object = nullptr;
  const HRESULT hr = config_->QueryNetCfgClass(&classGuid, iid, reinterpret_cast<void**>(&object));
  if (hr != S_OK) {
    logLine(message, static_cast<unsigned long>(hr));
    return nullptr;
  }
  return std::make_unique<Wrapper>(object);
}

std::unique_ptr<NetConfigClass> NetConfig::getClass(const GUID& classGuid) {
  return queryClass<NetConfigClass, INetCfgClass>(classGuid, IID_INetCfgClass,
                                                  "Unable to get net config class. result = %08x", __LINE__);
}

std::unique_ptr<NetConfigClassSetup> NetConfig::getClassSetup(const GUID& classGuid) {
  return queryClass<NetConfigClassSetup, INetCfgClassSetup>(
      classGuid, IID_INetCfgClassSetup, "Unable to get net config class setup. Result = %08x", __LINE__);
}

bool NetConfig::enumComponents(const GUID& classGuid) {
  if (config_ == nullptr || enumeration_ != nullptr) {
    invalidState("NetConfig", __LINE__);
    return false;
  }
  const HRESULT hr = config_->EnumComponents(&classGuid, &enumeration_);
  if (hr != S_OK) {
    logLine("Unable to enumerate components. Result = %08x", static_cast<unsigned long>(hr));
    enumeration_ = nullptr;
    return false;
  }
  return true;
}

std::unique_ptr<NetComponent> NetConfig::first() {
  if (enumeration_ == nullptr) {
    invalidState("NetConfig", __LINE__);
    return nullptr;
  }
  const HRESULT hr = enumeration_->Reset();
  if (hr != S_OK) {
    logLine("Unable to reset enumeration. Result = %08x", static_cast<unsigned long>(hr));
    return nullptr;
  }
  return next();
}

std::unique_ptr<NetComponent> NetConfig::next() {
  if (enumeration_ == nullptr) {
    invalidState("NetConfig", __LINE__);
    return nullptr;
  }
  INetCfgComponent* component = nullptr;
  ULONG fetched = 0;
  const HRESULT hr = enumeration_->Next(1, &component, &fetched);
  if (hr != S_OK || fetched != 1) {
    logLine("No next component in enumeration. Result = %08x", static_cast<unsigned long>(hr));
    return nullptr;
  }
  return std::make_unique<NetComponent>(component);
}

bool NetConfig::endEnumeration() {
  if (enumeration_ == nullptr) {
    invalidState("NetConfig", __LINE__);
    return false;
  }
  releaseInterface(enumeration_);
  return true;
}

// ---- NetService ----

namespace {

// One context of a NetService operation and the component it looks up;
// ended (the context deleted, COM uninitialised just before) when it goes.
class ServiceContext {
 public:
  ~ServiceContext() { end(); }
  bool start(bool writeLock) {
    config_ = std::make_unique<NetConfig>();
    if (config_->initialize(writeLock)) return true;
    config_.reset();
    CoUninitialize();
    return false;
  }
  NetComponent* find(const std::wstring& id) {
    class_ = config_->getClass(GUID_DEVCLASS_NETSERVICE);
    component_ = class_ != nullptr ? class_->findComponent(id) : nullptr;
    return component_.get();
  }
  NetConfig& config() { return *config_; }
  void end() {
    component_.reset();
    class_.reset();
    if (config_ == nullptr) return;
    config_->uninitialize();
    CoUninitialize();
    config_.reset();
  }

 private:
  std::unique_ptr<NetConfig> config_;
  std::unique_ptr<NetConfigClass> class_;
  std::unique_ptr<NetComponent> component_;
};

}  // namespace

NetService::NetService(const std::wstring& infFile, const std::wstring& componentId)
    : infFile_(infFile), componentId_(componentId) {
  logLine("NetService: infFile_ = %s", infFile_);
  logLine("NetService: componentId_ = %s", componentId_);
}

void NetService::bindingWalk(NetConfig& config, NetComponent& component, bool bind) {
  const std::wstring name = component.getDisplayName();
  logLine("Found component %s (%s)", componentId_, name);
  if (!config.enumComponents(GUID_DEVCLASS_NET)) return;
  for (std::unique_ptr<NetComponent> adapter = config.first(); adapter != nullptr; adapter = config.next()) {
    std::unique_ptr<NetComponentBindings> bindings = component.getBindings();
    if (bindings == nullptr || !bindings->isBindableTo(*adapter)) continue;
    if (bind)
      bindings->bindTo(*adapter);
    else
      bindings->unbindFrom(*adapter);
    config.apply();
    logLine("%s: %s", adapter->getDisplayName(), adapter->getId());
    const int bindable = bindings->isBindableTo(*adapter) ? 1 : 0;
    const int bound = bindings->isBoundTo(*adapter) ? 1 : 0;
    logLine("Bindable to %s: %d, bound %d", name, bindable, bound);
  }
  config.endEnumeration();
}

bool NetService::install(bool& restart, unsigned flags) {
  if (!uninstallPrevious(restart, 0)) {
    logLine("Could NOT uninstall a previous version of %s", componentId_);
    return false;
  }
  const auto failed = [&](bool packageIn) {
    bool ignored = false;
    if (packageIn) uninstallDriverPackage(infFile_, ignored, 0);
    // The machine ends as it was: the version taken out goes back in.
    if (!previousInf_.empty()) {
      logLine("Reinstalling the previous version of %s from %s", componentId_, previousInf_);
      NetService previous(previousInf_, componentId_);
      previous.install(ignored, 0);
    }
    return false;
  };
  if (!installDriverPackage(infFile_, restart, flags)) return failed(false);
  ServiceContext context;
  if (!context.start(true)) return failed(true);
  std::unique_ptr<NetConfigClassSetup> setup = context.config().getClassSetup(GUID_DEVCLASS_NETSERVICE);
  const bool installed = setup != nullptr && setup->install(componentId_, restart);
  setup.reset();
  if (!installed) {
    context.end();
    return failed(true);
  }
  NetComponent* component = context.find(componentId_);
  if (component == nullptr) {
    logLine("Could NOT find component %s", componentId_);
    context.end();
    return failed(true);
  }
  bindingWalk(context.config(), *component, true);
  return true;
}

bool NetService::uninstall(bool& restart, unsigned flags) {
  ServiceContext context;
  if (!context.start(true)) return false;
  NetComponent* component = context.find(componentId_);
  if (component == nullptr) {
    logLine("Could NOT find component %s", componentId_);
    return false;
  }
  bindingWalk(context.config(), *component, false);
  std::unique_ptr<NetConfigClassSetup> setup = context.config().getClassSetup(GUID_DEVCLASS_NETSERVICE);
  if (setup == nullptr || !setup->deinstall(*component, restart)) {
    logLine("Could NOT uninstall %s class!", componentId_);
    return false;
  }
  setup.reset();
  context.end();
  return uninstallDriverPackage(infFile_, restart, flags);
}

bool NetService::uninstallPrevious(bool& restart, unsigned flags) {
  previousInf_.clear();
  ServiceContext context;
  if (!context.start(false)) return false;
  NetComponent* component = context.find(componentId_);
  if (component == nullptr) return true;
  logLine("Found component %s (%s)", componentId_, component->getDisplayName());
  const std::wstring inf = component->getInfPath();
  context.end();
  if (inf.empty()) {
    logLine("Could NOT find the %s component's inf file", componentId_);
    return false;
  }
  NetService previous(inf, componentId_);
  if (!previous.uninstall(restart, flags)) return false;
  previousInf_ = inf;
  return true;
}

}  // namespace ASUScriptEngine
