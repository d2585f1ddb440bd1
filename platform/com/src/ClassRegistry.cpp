#include <com/create.h>
#include <com/factory.h>

#include <mutex>
#include <vector>

namespace {

struct Registration {
  CLSID clsid;
  ComClassCreator creator;
};

struct Registry {
  std::mutex mutex;
  std::vector<Registration> classes;
};

// Built on first use: modules register from their static initialisers.
Registry& registry() {
  static Registry instance;
  return instance;
}

thread_local int t_initCount = 0;

}  // namespace

HRESULT CoInitialize(LPVOID) { return t_initCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (t_initCount > 0) {
    --t_initCount;
  }
}

HRESULT CoRegisterClassCreator(REFCLSID rclsid, ComClassCreator creator) {
  if (creator == nullptr) {
    return E_INVALIDARG;
  }
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (Registration& entry : r.classes) {
    if (entry.clsid == rclsid) {
      entry.creator = creator;
      return S_OK;
    }
  }
  r.classes.push_back({rclsid, creator});
  return S_OK;
}

HRESULT CoRevokeClassCreator(REFCLSID rclsid) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto it = r.classes.begin(); it != r.classes.end(); ++it) {
    if (it->clsid == rclsid) {
      r.classes.erase(it);
      return S_OK;
    }
  }
  return S_FALSE;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* outer, DWORD clsContext, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) {
    return E_POINTER;
  }
  *ppv = nullptr;
  if (outer != nullptr) {
    return CLASS_E_NOAGGREGATION;
  }
  if ((clsContext & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0) {
    // Every class lives in this process.
    return REGDB_E_CLASSNOTREG;
  }
  // A factory entered by a running server comes before the built-in creators.
  if (IClassFactory* factory = comFindClassObject(rclsid)) {
    const HRESULT hr = factory->CreateInstance(nullptr, riid, ppv);
    factory->Release();
    return hr;
  }
  ComClassCreator creator = nullptr;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const Registration& entry : r.classes) {
      if (entry.clsid == rclsid) {
        creator = entry.creator;
        break;
      }
    }
  }
  if (creator == nullptr) {
    return REGDB_E_CLASSNOTREG;
  }
  return creator(riid, ppv);
}
