#include <com/create.h>
#include <dirent.h>
#include <kernel/errors.h>
#include <kernel/inifile.h>
#include <kernel/paths.h>
#include <kernel/registry.h>
#include <kernel/thread.h>
#include <kernel/utf8.h>
#include <netcfg/adapters.h>
#include <netcfgx.h>
#include <sys/file.h>
#include <unistd.h>
#include <fcntl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

const CLSID CLSID_CNetCfg = {0x5B035261, 0x40F9, 0x11D1, {0xAA, 0xEC, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};
const IID IID_INetCfg = {0xC0E8AE93, 0x306E, 0x11D1, {0xAA, 0xCF, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};
const IID IID_INetCfgLock = {0xC0E8AE9F, 0x306E, 0x11D1, {0xAA, 0xCF, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};
const IID IID_INetCfgClass = {0xC0E8AE97, 0x306E, 0x11D1, {0xAA, 0xCF, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};
const IID IID_INetCfgClassSetup = {0xC0E8AE9D, 0x306E, 0x11D1, {0xAA, 0xCF, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};
const IID IID_INetCfgComponent = {0xC0E8AE99, 0x306E, 0x11D1, {0xAA, 0xCF, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};
const IID IID_IEnumNetCfgComponent = {0xC0E8AE92, 0x306E, 0x11D1, {0xAA, 0xCF, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};
const IID IID_INetCfgComponentBindings = {0xC0E8AE9E, 0x306E, 0x11D1, {0xAA, 0xCF, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};
const GUID GUID_DEVCLASS_NET = {0x4D36E972, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};
const GUID GUID_DEVCLASS_NETSERVICE = {0x4D36E974, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

void* CoTaskMemAlloc(std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void CoTaskMemFree(void* memory) { std::free(memory); }

namespace {

const wchar_t kNetworkKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Network";

std::wstring guidText(const GUID& g) {
  wchar_t text[40];
  std::swprintf(text, 40, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(g.Data1),
                g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7]);
  return text;
}

bool parseGuid(const std::wstring& text, GUID& g) {
  unsigned d1 = 0, d2 = 0, d3 = 0, b[8] = {};
  if (std::swscanf(text.c_str(), L"{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3, &b[0], &b[1], &b[2], &b[3],
                   &b[4], &b[5], &b[6], &b[7]) != 11)
    return false;
  g.Data1 = d1;
  g.Data2 = static_cast<WORD>(d2);
  g.Data3 = static_cast<WORD>(d3);
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<BYTE>(b[i]);
  return true;
}

GUID randomGuid() {
  std::random_device device;
  GUID g{};
  g.Data1 = device();
  g.Data2 = static_cast<WORD>(device());
  g.Data3 = static_cast<WORD>((device() & 0x0FFF) | 0x4000);
  for (BYTE& byte : g.Data4) byte = static_cast<BYTE>(device());
  return g;
}

GUID guidOfName(const std::wstring& name) {
  std::uint64_t h = 1469598103934665603ull;
  for (wchar_t c : name) h = (h ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
  GUID g{};
  g.Data1 = static_cast<DWORD>(h >> 32);
  g.Data2 = static_cast<WORD>(h >> 16);
  g.Data3 = static_cast<WORD>(h);
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<BYTE>(h >> (i * 8));
  return g;
}

LPWSTR taskText(const std::wstring& text) {
  auto* out = static_cast<wchar_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  std::wmemcpy(out, text.c_str(), text.size() + 1);
  return out;
}

HRESULT fromStatus(LSTATUS status) {
  return status == ERROR_SUCCESS ? S_OK : static_cast<HRESULT>(HRESULT_FROM_WIN32(static_cast<unsigned long>(status)));
}

std::wstring readText(HKEY key, const wchar_t* name) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data - sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size) != ERROR_SUCCESS) return L"";
  return data;
}

LSTATUS writeText(HKEY key, const wchar_t* name, const std::wstring& value) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// The bound adapters, one id a line.
std::vector<std::wstring> splitLines(const std::wstring& text) {
  std::vector<std::wstring> out;
  std::wstring::size_type start = 0;
  while (start < text.size()) {
    std::wstring::size_type end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Listed adapters are kept in the per-user data folder, so that every
// process of the user (an elevated helper too) sees the same machine.
std::string adaptersFile() { return win::userDataFolder() + "/network-adapters"; }

std::vector<win::NetAdapter> machineAdapters() {
  std::vector<win::NetAdapter> out;
  DIR* dir = ::opendir("/sys/class/net");
  if (dir == nullptr) return out;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::ifstream type("/sys/class/net/" + name + "/type");
    int arp = 0;
    type >> arp;
    const bool wireless = ::access(("/sys/class/net/" + name + "/wireless").c_str(), F_OK) == 0;
    const wchar_t* kind = arp == 772 ? L"loopback" : wireless ? L"wireless" : arp == 1 ? L"ethernet" : L"other";
    out.push_back(win::NetAdapter{win::fromUtf8(name), win::fromUtf8(name), kind});
  }
  ::closedir(dir);
  return out;
}

// ---- Objects ----

template <class I>
class Object : public I {
 public:
  explicit Object(const IID& iid) : iid_(iid) {}
  virtual ~Object() = default;
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == iid_) {
      AddRef();
      *out = static_cast<I*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  const IID& iid_;
  std::atomic<ULONG> refs_{1};
};

struct ComponentData {
  GUID classGuid{};
  GUID instanceGuid{};
  std::wstring id;
  std::wstring displayName;
  std::wstring kind;  // adapters: their kind
  bool adapter = false;
  std::wstring keyPath() const { return std::wstring(kNetworkKey) + L"\\" + guidText(classGuid) + L"\\" + guidText(instanceGuid); }
};

class Component : public Object<INetCfgComponent> {
 public:
  explicit Component(ComponentData data) : Object(IID_INetCfgComponent), data_(std::move(data)) {}
  const ComponentData& data() const { return data_; }
  HRESULT GetDisplayName(LPWSTR* name) override { return give(data_.displayName, name); }
  HRESULT SetDisplayName(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT GetHelpText(LPWSTR* text) override { return give(L"", text); }
  HRESULT GetId(LPWSTR* id) override { return give(data_.id, id); }
  HRESULT GetCharacteristics(DWORD* flags) override {
    if (flags == nullptr) return E_POINTER;
    *flags = 0;
    return S_OK;
  }
  HRESULT GetInstanceGuid(GUID* guid) override { return giveGuid(data_.instanceGuid, guid); }
  HRESULT GetPnpDevNodeId(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT GetClassGuid(GUID* guid) override { return giveGuid(data_.classGuid, guid); }
  HRESULT GetBindName(LPWSTR* name) override { return give(data_.id, name); }
  HRESULT GetDeviceStatus(ULONG* status) override {
    if (status == nullptr) return E_POINTER;
    *status = 0;
    return S_OK;
  }
  HRESULT QueryInterface(REFIID riid, void** out) override;

 private:
  static HRESULT give(const std::wstring& text, LPWSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = taskText(text);
    return S_OK;
  }
  static HRESULT giveGuid(const GUID& guid, GUID* out) {
    if (out == nullptr) return E_POINTER;
    *out = guid;
    return S_OK;
  }
  ComponentData data_;
};

Component* asComponent(INetCfgComponent* c) { return static_cast<Component*>(c); }

class Bindings : public Object<INetCfgComponentBindings> {
 public:
  explicit Bindings(Component* owner) : Object(IID_INetCfgComponentBindings), owner_(owner) { owner_->AddRef(); }
  ~Bindings() override { owner_->Release(); }
  HRESULT BindTo(INetCfgComponent* other) override { return change(other, true); }
  HRESULT UnbindFrom(INetCfgComponent* other) override { return change(other, false); }
  HRESULT SupportsBindingInterface(DWORD, LPCWSTR) override { return S_FALSE; }
  HRESULT IsBoundTo(INetCfgComponent* other) override {
    if (other == nullptr) return E_POINTER;
    for (const std::wstring& id : bound())
      if (id == asComponent(other)->data().id) return S_OK;
    return S_FALSE;
  }
  HRESULT IsBindableTo(INetCfgComponent* other) override {
    if (other == nullptr) return E_POINTER;
    const ComponentData& target = asComponent(other)->data();
    if (!target.adapter) return S_FALSE;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, owner_->data().keyPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const std::wstring kind = readText(key, L"BindsTo");
    RegCloseKey(key);
    return !kind.empty() && kind == target.kind ? S_OK : S_FALSE;
  }

 private:
  std::vector<std::wstring> bound() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, owner_->data().keyPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return {};
    const std::wstring text = readText(key, L"Bindings");
    RegCloseKey(key);
    return splitLines(text);
  }
  HRESULT change(INetCfgComponent* other, bool bind) {
    if (other == nullptr) return E_POINTER;
    if (IsBindableTo(other) != S_OK) return E_INVALIDARG;
    std::vector<std::wstring> list = bound();
    const std::wstring id = asComponent(other)->data().id;
    std::wstring text;
    bool present = false;
    for (const std::wstring& entry : list) {
      if (entry == id) {
        present = true;
        if (!bind) continue;
      }
      text += entry + L"\n";
    }
    if (bind && !present) text += id + L"\n";
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, owner_->data().keyPath().c_str(), 0, KEY_WRITE, &key);
    if (status != ERROR_SUCCESS) return fromStatus(status);
    status = writeText(key, L"Bindings", text);
    RegCloseKey(key);
    return fromStatus(status);
  }
  Component* owner_;
};

HRESULT Component::QueryInterface(REFIID riid, void** out) {
  if (out != nullptr && riid == IID_INetCfgComponentBindings) {
    *out = static_cast<INetCfgComponentBindings*>(new Bindings(this));
    return S_OK;
  }
  return Object<INetCfgComponent>::QueryInterface(riid, out);
}

std::vector<ComponentData> componentsOf(const GUID& classGuid) {
  std::vector<ComponentData> out;
  if (classGuid == GUID_DEVCLASS_NET) {
    for (const win::NetAdapter& adapter : win::networkAdapters()) {
      ComponentData data;
      data.classGuid = GUID_DEVCLASS_NET;
      data.instanceGuid = guidOfName(adapter.id);
      data.id = adapter.id;
      data.displayName = adapter.displayName;
      data.kind = adapter.kind;
      data.adapter = true;
      out.push_back(data);
    }
    return out;
  }
  HKEY classKey = nullptr;
  const std::wstring path = std::wstring(kNetworkKey) + L"\\" + guidText(classGuid);
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &classKey) != ERROR_SUCCESS) return out;
  for (DWORD index = 0;; ++index) {
    wchar_t name[64] = {};
    DWORD length = 64;
    if (RegEnumKeyExW(classKey, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    ComponentData data;
    data.classGuid = classGuid;
    if (!parseGuid(name, data.instanceGuid)) continue;
    HKEY key = nullptr;
    if (RegOpenKeyExW(classKey, name, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    data.id = readText(key, L"ComponentId");
    data.displayName = readText(key, L"DisplayName");
    RegCloseKey(key);
    if (!data.id.empty()) out.push_back(data);
  }
  RegCloseKey(classKey);
  return out;
}

class Enumerator : public Object<IEnumNetCfgComponent> {
 public:
  explicit Enumerator(std::vector<ComponentData> items) : Object(IID_IEnumNetCfgComponent), items_(std::move(items)) {}
  HRESULT Next(ULONG count, INetCfgComponent** components, ULONG* fetched) override {
    if (components == nullptr) return E_POINTER;
    ULONG given = 0;
    while (given < count && next_ < items_.size()) components[given++] = new Component(items_[next_++]);
    if (fetched != nullptr) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    next_ += count;
    return next_ <= items_.size() ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumNetCfgComponent** copy) override {
    if (copy == nullptr) return E_POINTER;
    *copy = new Enumerator(items_);
    return S_OK;
  }

 private:
  std::vector<ComponentData> items_;
  std::size_t next_ = 0;
};

HRESULT findIn(const GUID& classGuid, LPCWSTR id, INetCfgComponent** component) {
  if (id == nullptr || component == nullptr) return E_POINTER;
  *component = nullptr;
  for (const ComponentData& data : componentsOf(classGuid)) {
    if (data.id == id) {
      *component = new Component(data);
      return S_OK;
    }
  }
  return S_FALSE;
}

// What one configuration object shares with its lock and classes.
struct State {
  bool initialized = false;
  int lockFile = -1;  // held: the write lock
  ~State() {
    if (lockFile >= 0) ::close(lockFile);
  }
};

std::wstring readInf(const std::string& inf, const wchar_t* section, const wchar_t* key) {
  wchar_t value[512] = {};
  GetPrivateProfileStringW(section, key, L"", value, 512, win::fromUtf8(inf).c_str());
  return value;
}

// The driver store's inf that installs the component id.
std::string infOfComponent(const std::wstring& id) {
  const std::string store = win::driverStoreFolder();
  DIR* dir = ::opendir(store.c_str());
  if (dir == nullptr) return std::string();
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = store + "/" + name;
    if (readInf(path, L"Component", L"Id") == id) {
      found = path;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

class ClassSetup : public Object<INetCfgClassSetup> {
 public:
  ClassSetup(std::shared_ptr<State> state, const GUID& classGuid)
      : Object(IID_INetCfgClassSetup), state_(std::move(state)), class_(classGuid) {}
  HRESULT SelectAndInstall(HWND, OBO_TOKEN*, INetCfgComponent**) override { return E_NOTIMPL; }
  HRESULT Install(LPCWSTR id, OBO_TOKEN* obo, DWORD, DWORD, LPCWSTR, LPCWSTR, INetCfgComponent** component) override {
    if (component != nullptr) *component = nullptr;
    if (id == nullptr || obo == nullptr) return E_POINTER;
    if (state_->lockFile < 0) return NETCFG_E_NO_WRITE_LOCK;
    const std::string inf = infOfComponent(id);
    if (inf.empty()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    if (readInf(inf, L"Version", L"Class") != L"NetService" || class_ != GUID_DEVCLASS_NETSERVICE)
      return HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER);
    INetCfgComponent* existing = nullptr;
    if (findIn(class_, id, &existing) == S_OK) {
      if (component != nullptr) *component = existing;
      else existing->Release();
      return S_OK;
    }
    // The inf goes into the Windows folder's inf folder under a name of its own.
    const std::string infs = win::infFolder();
    std::string infName;
    for (int n = 0; infName.empty(); ++n) {
      const std::string candidate = "oem" + std::to_string(n) + ".inf";
      if (::access((infs + "/" + candidate).c_str(), F_OK) != 0) infName = candidate;
    }
    ComponentData data;
    data.classGuid = class_;
    data.instanceGuid = randomGuid();
    data.id = id;
    data.displayName = readInf(inf, L"Component", L"DisplayName");
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, data.keyPath().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                     &key, nullptr);
    if (status != ERROR_SUCCESS) return fromStatus(status);
    status = writeText(key, L"ComponentId", data.id);
    if (status == ERROR_SUCCESS) status = writeText(key, L"DisplayName", data.displayName);
    if (status == ERROR_SUCCESS) status = writeText(key, L"InfPath", win::fromUtf8(infName));
    if (status == ERROR_SUCCESS) status = writeText(key, L"BindsTo", readInf(inf, L"Component", L"BindsTo"));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return fromStatus(status);
    CreateDirectoryW(win::fromUtf8(infs).c_str(), nullptr);
    std::ifstream from(inf, std::ios::binary);
    std::ofstream to(infs + "/" + infName, std::ios::binary);
    to << from.rdbuf();
    if (component != nullptr) *component = new Component(data);
    return readInf(inf, L"Component", L"Restart") == L"1" ? NETCFG_S_REBOOT : S_OK;
  }
  HRESULT DeInstall(INetCfgComponent* component, OBO_TOKEN* obo, LPWSTR* references) override {
    if (references != nullptr) *references = nullptr;
    if (component == nullptr || obo == nullptr) return E_POINTER;
    if (state_->lockFile < 0) return NETCFG_E_NO_WRITE_LOCK;
    const ComponentData& data = asComponent(component)->data();
    HKEY key = nullptr;
    std::wstring infName;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, data.keyPath().c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
      infName = readText(key, L"InfPath");
      RegCloseKey(key);
    }
    const LSTATUS status = RegDeleteKeyW(HKEY_LOCAL_MACHINE, data.keyPath().c_str());
    if (status != ERROR_SUCCESS) return fromStatus(status);
    // The inf stays in the inf folder, as the system keeps it, so that the
    // component can be installed from it again.
    const std::wstring restart =
        infName.empty() ? std::wstring() : readInf(win::infFolder() + "/" + win::toUtf8(infName), L"Component", L"Restart");
    return restart == L"1" ? NETCFG_S_REBOOT : S_OK;
  }

 private:
  std::shared_ptr<State> state_;
  GUID class_;
};

class Class : public Object<INetCfgClass> {
 public:
  explicit Class(const GUID& classGuid) : Object(IID_INetCfgClass), class_(classGuid) {}
  HRESULT FindComponent(LPCWSTR id, INetCfgComponent** component) override { return findIn(class_, id, component); }
  HRESULT EnumComponents(IEnumNetCfgComponent** components) override {
    if (components == nullptr) return E_POINTER;
    *components = new Enumerator(componentsOf(class_));
    return S_OK;
  }

 private:
  GUID class_;
};

std::string lockPath() { return win::windowsFolder() + "/netcfg.lock"; }

class Lock : public Object<INetCfgLock> {
 public:
  explicit Lock(std::shared_ptr<State> state) : Object(IID_INetCfgLock), state_(std::move(state)) {}
  HRESULT AcquireWriteLock(DWORD timeoutMs, LPCWSTR clientName, LPWSTR* holder) override {
    if (holder != nullptr) *holder = nullptr;
    if (state_->lockFile >= 0) return S_OK;
    CreateDirectoryW(win::fromUtf8(win::windowsFolder()).c_str(), nullptr);
    const int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    const ULONGLONG start = GetTickCount64();
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (GetTickCount64() - start >= timeoutMs) {
        if (holder != nullptr) *holder = taskText(holderName());
        ::close(fd);
        return S_FALSE;
      }
      // The holder lets go, or the clock moves on (a test's manual one too).
      Sleep(1);
    }
    const std::string name = win::toUtf8(clientName != nullptr ? clientName : L"");
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, name.data(), name.size(), 0) < 0) {
      // The name is for others' information only.
    }
    state_->lockFile = fd;
    return S_OK;
  }
  HRESULT ReleaseWriteLock() override {
    if (state_->lockFile < 0) return S_FALSE;
    ::close(state_->lockFile);
    state_->lockFile = -1;
    return S_OK;
  }
  HRESULT IsWriteLocked(LPWSTR* holder) override {
    if (holder != nullptr) *holder = nullptr;
    const int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return S_FALSE;
    const bool held = state_->lockFile >= 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    if (held && holder != nullptr) *holder = taskText(holderName());
    return held ? S_OK : S_FALSE;
  }

 private:
  static std::wstring holderName() {
    std::ifstream in(lockPath());
    std::string name;
    std::getline(in, name);
    return win::fromUtf8(name);
  }
  std::shared_ptr<State> state_;
};

class NetCfg : public Object<INetCfg> {
 public:
  NetCfg() : Object(IID_INetCfg), state_(std::make_shared<State>()) {}
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (out != nullptr && riid == IID_INetCfgLock) {
      *out = static_cast<INetCfgLock*>(new Lock(state_));
      return S_OK;
    }
    return Object<INetCfg>::QueryInterface(riid, out);
  }
  HRESULT Initialize(void*) override {
    if (state_->initialized) return NETCFG_E_ALREADY_INITIALIZED;
    state_->initialized = true;
    return S_OK;
  }
  HRESULT Uninitialize() override {
    if (!state_->initialized) return NETCFG_E_NOT_INITIALIZED;
    state_->initialized = false;
    return S_OK;
  }
  // Changes are written as they are made; applying needs the lock.
  HRESULT Apply() override {
    if (!state_->initialized) return NETCFG_E_NOT_INITIALIZED;
    return state_->lockFile >= 0 ? S_OK : NETCFG_E_NO_WRITE_LOCK;
  }
  HRESULT Cancel() override { return S_OK; }
  HRESULT EnumComponents(const GUID* classGuid, IEnumNetCfgComponent** components) override {
    if (classGuid == nullptr || components == nullptr) return E_POINTER;
    if (!state_->initialized) return NETCFG_E_NOT_INITIALIZED;
    *components = new Enumerator(componentsOf(*classGuid));
    return S_OK;
  }
  HRESULT FindComponent(LPCWSTR id, INetCfgComponent** component) override {
    if (!state_->initialized) return NETCFG_E_NOT_INITIALIZED;
    for (const GUID* c : {&GUID_DEVCLASS_NETSERVICE, &GUID_DEVCLASS_NET})
      if (findIn(*c, id, component) == S_OK) return S_OK;
    return S_FALSE;
  }
  HRESULT QueryNetCfgClass(const GUID* classGuid, REFIID riid, void** object) override {
    if (classGuid == nullptr || object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!state_->initialized) return NETCFG_E_NOT_INITIALIZED;
    if (riid == IID_INetCfgClass) {
      *object = static_cast<INetCfgClass*>(new Class(*classGuid));
      return S_OK;
    }
    if (riid == IID_INetCfgClassSetup) {
      *object = static_cast<INetCfgClassSetup*>(new ClassSetup(state_, *classGuid));
      return S_OK;
    }
    return E_NOINTERFACE;
  }

 private:
  std::shared_ptr<State> state_;
};

HRESULT createNetCfg(REFIID riid, void** ppv) {
  NetCfg* made = new NetCfg;
  const HRESULT hr = made->QueryInterface(riid, ppv);
  made->Release();
  return hr;
}

// Whoever uses the interfaces links this file (their identifiers live
// here), which makes the class creatable.
[[maybe_unused]] const bool registered = CoRegisterClassCreator(CLSID_CNetCfg, &createNetCfg) == S_OK;

}  // namespace

namespace win {

void setNetworkAdapters(const std::vector<NetAdapter>& adapters) {
  if (adapters.empty()) {
    ::unlink(adaptersFile().c_str());
    return;
  }
  std::ofstream out(adaptersFile(), std::ios::trunc);
  for (const NetAdapter& a : adapters)
    out << win::toUtf8(a.id) << '\t' << win::toUtf8(a.displayName) << '\t' << win::toUtf8(a.kind) << '\n';
}

std::vector<NetAdapter> networkAdapters() {
  std::ifstream in(adaptersFile());
  if (!in) return machineAdapters();
  std::vector<NetAdapter> out;
  std::string line;
  while (std::getline(in, line)) {
    const std::string::size_type first = line.find('\t');
    const std::string::size_type second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) continue;
    out.push_back(NetAdapter{win::fromUtf8(line.substr(0, first)),
                             win::fromUtf8(line.substr(first + 1, second - first - 1)),
                             win::fromUtf8(line.substr(second + 1))});
  }
  return out;
}

std::string driverStoreFolder() { return windowsFolder() + "/System32/DriverStore/FileRepository"; }

std::string driverStoreEntryOf(const std::wstring& componentId) { return infOfComponent(componentId); }
std::string infFolder() { return windowsFolder() + "/inf"; }

}  // namespace win
