/*
 * Connects class factories to COM, the registry and type libraries. Each factory's constructor
 * links it into a module-wide list, which RegisterAll, RevokeAll and UpdateRegistryAll walk.
 * Register hands COM a nested IClassFactory, whose CreateInstance comes back through
 * createInstance to OnCreateObject and the runtime class. A factory must be revoked before its
 * COM-facing object goes, and the destructor keeps that order. One mutex guards both the factory
 * list and the type library table.
 */
#include <afxdisp.h>
#include <kernel/errors.h>
#include <kernel/paths.h>
#include <kernel/registry.h>

#include <cwctype>
#include <mutex>
#include <vector>

namespace {

// The module's factories, newest first, as static initialisers made them.
COleObjectFactory*& firstFactory() {
  // Function-local, so a factory constructed during static initialisation finds it ready whatever
  // the order of the source files.
  static COleObjectFactory* first = nullptr;
  return first;
}

// Not recursive: what the list walks call while holding it must not create or destroy a factory or
// add a type library.
std::mutex& factoriesMutex() {
  static std::mutex m;
  return m;
}

bool setDefault(const std::wstring& path, const std::wstring& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  // The byte count includes the terminator: a two-character value takes (2 + 1) * 2 = 6 bytes with
  // a 16-bit wchar_t.
  const LSTATUS status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

std::wstring programPath() {
  std::vector<wchar_t> path(4096, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // A failed query has length 0 and gives an empty string.
  return std::wstring(path.data(), length);
}

}  // namespace

// The factory as COM sees it: it lives as long as its COleObjectFactory.
class COleObjectFactory::Factory final : public IClassFactory {
 public:
  explicit Factory(COleObjectFactory& owner) : owner_(owner) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are fixed because factory_ owns the object and Release does not free it, which is
  // why QueryInterface adds no reference.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return owner_.createInstance(riid, ppv);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  COleObjectFactory& owner_;
};

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* runtimeClass, BOOL multiInstance, LPCWSTR progId)
    : m_clsid(clsid), m_pRuntimeClass(runtimeClass), m_bMultiInstance(multiInstance),
      m_progId(progId != nullptr ? progId : L"") {
  std::lock_guard<std::mutex> lock(factoriesMutex());
  m_pNextFactory = firstFactory();
  firstFactory() = this;
}

COleObjectFactory::~COleObjectFactory() {
  // COM must let go of the factory object before reset destroys it.
  Revoke();
  factory_.reset();
  std::lock_guard<std::mutex> lock(factoriesMutex());
  // Walks the links rather than the nodes, so the head needs no special case: in the list C, B, A,
  // removing B rewrites C's link to point at A.
  for (COleObjectFactory** at = &firstFactory(); *at != nullptr; at = &(*at)->m_pNextFactory) {
    if (*at == this) {
      *at = m_pNextFactory;
      break;
    }
  }
}

CObject* COleObjectFactory::OnCreateObject() {
  return m_pRuntimeClass != nullptr ? m_pRuntimeClass->CreateObject() : nullptr;
}

HRESULT COleObjectFactory::createInstance(REFIID riid, void** ppv) {
  CObject* made = OnCreateObject();
  auto* target = dynamic_cast<CAutomationTarget*>(made);
  // Covers both no object and one that is not a CAutomationTarget; deleting null is harmless.
  if (target == nullptr) {
    delete made;
    return E_OUTOFMEMORY;
  }
  const HRESULT hr = target->ExternalQueryInterface(riid, ppv);
  // The creator's reference goes: the caller's is what keeps it.
  target->ExternalRelease();
  return hr;
}

BOOL COleObjectFactory::Register() {
  if (m_dwRegister != 0) return TRUE;
  if (factory_ == nullptr) factory_ = std::make_unique<Factory>(*this);
  // Single use makes COM start another server process for the next creation, while multiple use
  // serves them from this one.
  return SUCCEEDED(CoRegisterClassObject(m_clsid, factory_.get(), CLSCTX_LOCAL_SERVER,
                                         m_bMultiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE, &m_dwRegister));
}

void COleObjectFactory::Revoke() {
  if (m_dwRegister == 0) return;
  // A single-use factory that served its creation is no longer in the table.
  CoRevokeClassObject(m_dwRegister);
  m_dwRegister = 0;
}

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister) {
  // An empty m_progId fails here, so UpdateRegistryAll reports FALSE though it still handles the
  // rest of the list.
  if (m_progId.empty()) return FALSE;
  const std::wstring classId = win::guidText(m_clsid);
  if (!bRegister) {
    // Leaves first: a key goes with its values once it has no subkeys.
    for (const std::wstring& key :
         {m_progId + L"\\CLSID", m_progId, L"CLSID\\" + classId + L"\\ProgID",
          L"CLSID\\" + classId + L"\\LocalServer32", L"CLSID\\" + classId})
      RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    // The results of the deletions are ignored, so keys that are already absent do not count as
    // failure.
    return TRUE;
  }
  // Stops at the first failed write and leaves the earlier keys in place.
  return setDefault(m_progId, m_progId) && setDefault(m_progId + L"\\CLSID", classId) &&
         setDefault(L"CLSID\\" + classId, m_progId) && setDefault(L"CLSID\\" + classId + L"\\ProgID", m_progId) &&
         setDefault(L"CLSID\\" + classId + L"\\LocalServer32", programPath());
}

BOOL COleObjectFactory::RegisterAll() {
  BOOL all = TRUE;
  std::lock_guard<std::mutex> lock(factoriesMutex());
  for (COleObjectFactory* f = firstFactory(); f != nullptr; f = f->m_pNextFactory)
    if (!f->Register()) all = FALSE;
  return all;
}

void COleObjectFactory::RevokeAll() {
  std::lock_guard<std::mutex> lock(factoriesMutex());
  for (COleObjectFactory* f = firstFactory(); f != nullptr; f = f->m_pNextFactory) f->Revoke();
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
  BOOL all = TRUE;
  std::lock_guard<std::mutex> lock(factoriesMutex());
  for (COleObjectFactory* f = firstFactory(); f != nullptr; f = f->m_pNextFactory)
    if (!f->UpdateRegistry(bRegister)) all = FALSE;
  return all;
}

BOOL AfxOleInit() {
  const HRESULT hr = CoInitialize(nullptr);
  // A thread already in the multithreaded apartment fails here, as CoInitialize asks for a
  // single-threaded one.
  if (FAILED(hr)) return FALSE;
  // Already initialised by the application: keep its count as it was.
  if (hr == S_FALSE) CoUninitialize();
  return TRUE;
}

namespace {

bool hasOption(LPCWSTR commandLine, const wchar_t* option) {
  if (commandLine == nullptr) return false;
  const std::wstring line(commandLine);
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == L' ' || line[at] == L'\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != L' ' && line[end] != L'\t') ++end;
    if (end - at > 1 && (line[at] == L'-' || line[at] == L'/')) {
      const std::wstring word = line.substr(at + 1, end - at - 1);
      std::size_t i = 0;
      for (; option[i] != 0 && i < word.size(); ++i)
        if (std::towlower(static_cast<std::wint_t>(word[i])) != std::towlower(static_cast<std::wint_t>(option[i])))
          break;
      // Both must end together: for the option Embedding, /embedding matches, but -Embed ends too
      // soon and -Embedding2 runs on.
      if (i == word.size() && option[i] == 0) return true;
    }
    at = end;
  }
  return false;
}

}  // namespace

BOOL CWinApp::RunEmbedded() const { return hasOption(m_lpCmdLine, L"Embedding") ? TRUE : FALSE; }
BOOL CWinApp::RunAutomated() const { return hasOption(m_lpCmdLine, L"Automation") ? TRUE : FALSE; }

namespace {

struct TypeLibResource {
  GUID tlid;
  ITypeLib* (*make)();
};

std::vector<TypeLibResource>& typeLibResources() {
  static std::vector<TypeLibResource> resources;
  return resources;
}

}  // namespace

void AfxAddTypeLibResource(REFGUID tlid, ITypeLib* (*make)()) {
  std::lock_guard<std::mutex> lock(factoriesMutex());
  typeLibResources().push_back({tlid, make});
}

BOOL AfxOleRegisterTypeLib(HINSTANCE, REFGUID tlid, LPCWSTR) {
  ITypeLib* (*make)() = nullptr;
  {
    // Held for the lookup alone, so make and the registration run without the mutex.
    std::lock_guard<std::mutex> lock(factoriesMutex());
    // There is no break, so of several entries with one id the last added wins.
    for (const TypeLibResource& r : typeLibResources())
      if (r.tlid == tlid) make = r.make;
  }
  ITypeLib* lib = make != nullptr ? make() : nullptr;
  if (lib == nullptr) return FALSE;
  const HRESULT hr = RegisterTypeLib(lib, nullptr, nullptr);
  lib->Release();
  return SUCCEEDED(hr) ? TRUE : FALSE;
}
