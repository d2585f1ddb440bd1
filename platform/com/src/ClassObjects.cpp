#include <com/factory.h>
#include <kernel/errors.h>
#include <kernel/registry.h>

#include <cstdio>
#include <cwchar>
#include <mutex>
#include <vector>

const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

struct ClassObject {
  DWORD cookie;
  CLSID clsid;
  IClassFactory* factory;
  bool singleUse;
};

struct ClassObjectTable {
  std::mutex mutex;
  std::vector<ClassObject> entries;
  DWORD next = 1;
};

ClassObjectTable& classObjects() {
  static ClassObjectTable instance;
  return instance;
}

std::wstring readClassesDefault(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::wstring();
  std::vector<wchar_t> value(1024, L'\0');
  DWORD size = static_cast<DWORD>((value.size() - 1) * sizeof(wchar_t));
  DWORD type = 0;
  std::wstring result;
  if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(value.data()), &size) ==
          ERROR_SUCCESS &&
      type == REG_SZ)
    result = value.data();
  RegCloseKey(key);
  return result;
}

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD, DWORD flags, DWORD* lpdwRegister) {
  if (lpdwRegister != nullptr) *lpdwRegister = 0;
  if (pUnk == nullptr || lpdwRegister == nullptr) return E_INVALIDARG;
  void* asked = nullptr;
  if (FAILED(pUnk->QueryInterface(IID_IClassFactory, &asked)) || asked == nullptr) return E_NOINTERFACE;
  ClassObjectTable& t = classObjects();
  std::lock_guard<std::mutex> lock(t.mutex);
  const DWORD cookie = t.next++;
  if (t.next == 0) t.next = 1;
  t.entries.push_back({cookie, rclsid, static_cast<IClassFactory*>(asked), flags == REGCLS_SINGLEUSE});
  *lpdwRegister = cookie;
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister) {
  IClassFactory* gone = nullptr;
  {
    ClassObjectTable& t = classObjects();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (auto it = t.entries.begin(); it != t.entries.end(); ++it) {
      if (it->cookie == dwRegister) {
        gone = it->factory;
        t.entries.erase(it);
        break;
      }
    }
  }
  if (gone == nullptr) return E_INVALIDARG;
  gone->Release();
  return S_OK;
}

IClassFactory* comFindClassObject(REFCLSID rclsid) {
  ClassObjectTable& t = classObjects();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto it = t.entries.begin(); it != t.entries.end(); ++it) {
    if (it->clsid == rclsid) {
      IClassFactory* factory = it->factory;
      // A single-use factory serves this creation only: it leaves the
      // table, handing its reference to the caller.
      if (it->singleUse) {
        t.entries.erase(it);
      } else {
        factory->AddRef();
      }
      return factory;
    }
  }
  return nullptr;
}

HRESULT CLSIDFromProgID(const OLECHAR* lpszProgID, CLSID* lpclsid) {
  if (lpszProgID == nullptr || lpclsid == nullptr) return E_INVALIDARG;
  *lpclsid = CLSID{};
  const std::wstring text = readClassesDefault(std::wstring(lpszProgID) + L"\\CLSID");
  return win::guidFromText(text, lpclsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, BSTR* lplpszProgID) {
  if (lplpszProgID == nullptr) return E_INVALIDARG;
  *lplpszProgID = nullptr;
  const std::wstring progId = readClassesDefault(L"CLSID\\" + win::guidText(clsid) + L"\\ProgID");
  if (progId.empty()) return REGDB_E_CLASSNOTREG;
  *lplpszProgID = SysAllocString(progId.c_str());
  return S_OK;
}

namespace win {

std::wstring guidText(REFGUID g) {
  wchar_t text[40];
  std::swprintf(text, 40, L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned long>(g.Data1),
                g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7]);
  return text;
}

bool guidFromText(const std::wstring& text, GUID* guid) {
  // Exactly the braced form guidText writes, letter case ignored.
  static const wchar_t kShape[] = L"{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  if (text.size() != sizeof kShape / sizeof kShape[0] - 1) return false;
  std::vector<int> digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (kShape[i] != L'X') {
      if (c != kShape[i]) return false;
      continue;
    }
    int v = -1;
    if (c >= L'0' && c <= L'9') v = c - L'0';
    if (c >= L'a' && c <= L'f') v = c - L'a' + 10;
    if (c >= L'A' && c <= L'F') v = c - L'A' + 10;
    if (v < 0) return false;
    digits.push_back(v);
  }
  auto take = [&digits](std::size_t at, std::size_t count) {
    unsigned long value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value * 16 + static_cast<unsigned long>(digits[at + i]);
    return value;
  };
  guid->Data1 = static_cast<DWORD>(take(0, 8));
  guid->Data2 = static_cast<WORD>(take(8, 4));
  guid->Data3 = static_cast<WORD>(take(12, 4));
  for (std::size_t i = 0; i < 8; ++i) guid->Data4[i] = static_cast<BYTE>(take(16 + 2 * i, 2));
  return true;
}

}  // namespace win
