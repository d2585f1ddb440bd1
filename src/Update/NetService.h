#pragma once
// A network service driver installed or removed: its driver package put
// into the driver store (DIFxAPI.dll, loaded for each call), the component
// installed through the network configuration and bound to every adapter it
// can bind to; removal the reverse. The small classes over the network
// configuration's interfaces log every failure and turn it into false or
// none. Nothing here throws; every step goes to the engine's log.

#include <netcfgx.h>

#include <memory>
#include <string>

namespace ASUScriptEngine {

class NetComponentBindings;

class NetComponent {
 public:
  explicit NetComponent(INetCfgComponent* component) : component_(component) {}
  ~NetComponent();
  NetComponent(const NetComponent&) = delete;
  NetComponent& operator=(const NetComponent&) = delete;
  INetCfgComponent* get() const { return component_; }
  std::wstring getDisplayName();
  std::wstring getId();
  std::unique_ptr<NetComponentBindings> getBindings();
  // The Windows folder's "inf" and the component's "InfPath"; empty when
  // the component's key or its value is missing.
  std::wstring getInfPath();

 private:
  INetCfgComponent* component_;
};

class NetComponentBindings {
 public:
  explicit NetComponentBindings(INetCfgComponentBindings* bindings) : bindings_(bindings) {}
  ~NetComponentBindings();
  NetComponentBindings(const NetComponentBindings&) = delete;
  NetComponentBindings& operator=(const NetComponentBindings&) = delete;
  bool bindTo(NetComponent& adapter);
  bool unbindFrom(NetComponent& adapter);
  bool isBoundTo(NetComponent& adapter);
  bool isBindableTo(NetComponent& adapter);

 private:
  INetCfgComponentBindings* bindings_;
};

class NetConfigClass {
 public:
  explicit NetConfigClass(INetCfgClass* cls) : class_(cls) {}
  ~NetConfigClass();
  NetConfigClass(const NetConfigClass&) = delete;
  NetConfigClass& operator=(const NetConfigClass&) = delete;
  std::unique_ptr<NetComponent> findComponent(const std::wstring& id);

 private:
  INetCfgClass* class_;
};

class NetConfigClassSetup {
 public:
  explicit NetConfigClassSetup(INetCfgClassSetup* setup) : setup_(setup) {}
  ~NetConfigClassSetup();
  NetConfigClassSetup(const NetConfigClassSetup&) = delete;
  NetConfigClassSetup& operator=(const NetConfigClassSetup&) = delete;
  bool install(const std::wstring& id, bool& restart);
  bool deinstall(NetComponent& component, bool& restart);

 private:
  INetCfgClassSetup* setup_;
};

// One context on the network configuration (COM initialised for the thread
// by the constructor; whoever deletes it uninitialises COM just before).
class NetConfig {
 public:
  NetConfig();
  ~NetConfig();
  NetConfig(const NetConfig&) = delete;
  NetConfig& operator=(const NetConfig&) = delete;
  bool initialize(bool writeLock);
  bool uninitialize();
  bool apply();
  std::unique_ptr<NetConfigClass> getClass(const GUID& classGuid);
  std::unique_ptr<NetConfigClassSetup> getClassSetup(const GUID& classGuid);
  bool enumComponents(const GUID& classGuid);
  std::unique_ptr<NetComponent> first();
  std::unique_ptr<NetComponent> next();
  bool endEnumeration();

 private:
  void release();
  template <class Wrapper, class I>
  std::unique_ptr<Wrapper> queryClass(const GUID& classGuid, const IID& iid, const char* message, int line);

  INetCfg* config_ = nullptr;
  INetCfgLock* lock_ = nullptr;
  IEnumNetCfgComponent* enumeration_ = nullptr;
};

class NetService {
 public:
  NetService(const std::wstring& infFile, const std::wstring& componentId);
  bool install(bool& restart, unsigned flags);
  bool uninstall(bool& restart, unsigned flags);
  // True when no component of this id is installed, or it was removed.
  bool uninstallPrevious(bool& restart, unsigned flags);

 private:
  void bindingWalk(NetConfig& config, NetComponent& component, bool bind);
  // The inf of the version taken out by uninstallPrevious (empty: none).
  std::wstring previousInf_;

  std::wstring infFile_;
  std::wstring componentId_;
};

bool installDriverPackage(const std::wstring& infPath, bool& restart, unsigned flags);
bool uninstallDriverPackage(const std::wstring& infPath, bool& restart, unsigned flags);
std::wstring checkInfFile(const std::wstring& infPath);

// The configuration's write lock's wait and client name.
const unsigned long kNetConfigLockTimeoutMs = 10000;
extern const wchar_t* const kNetConfigClientName;

}  // namespace ASUScriptEngine
