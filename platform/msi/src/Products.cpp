/*
 * Stores each installed product as one registry key, found by SID and then by product code, and
 * answers the installer's product queries from those keys. The read and write helpers turn a
 * record into a Product and back, with text values for its properties and multi-string values for
 * what it installed. Nothing is cached: each query reads the store again, so it sees the changes
 * made since the last one. Texts go back to callers through copyOut and follow its buffer rules.
 */
#include "Products.h"

#include <unistd.h>

#include <cwctype>

#include <kernel/paths.h>
#include <kernel/registry.h>
#include <kernel/registrybatch.h>
#include <kernel/utf8.h>

#include "Objects.h"

namespace msi {
namespace {

const std::wstring kUserData = std::wstring(MSI_INSTALLER_KEY) + L"\\UserData";

std::wstring productKey(const std::wstring& sid, const std::wstring& code) {
  return kUserData + L"\\" + sid + L"\\Products\\" + code;
}

// Asks for the size first, then reads. A missing value, an empty one and a failed read all give an
// empty text, so callers cannot tell them apart.
std::wstring readText(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) return {};
  // The extra zeroed elements end the text even if the stored data has no terminator, and cover a
  // size that is not a whole number of characters.
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) != ERROR_SUCCESS)
    return {};
  return std::wstring(data.data());
}

std::vector<std::wstring> readList(HKEY key, const wchar_t* name) {
  std::vector<std::wstring> list;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_MULTI_SZ) return list;
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) != ERROR_SUCCESS)
    return list;
  // The list ends at the first empty string, and the zeroed tail of the buffer ensures there is
  // one. An empty item would therefore hide those after it.
  for (const wchar_t* p = data.data(); *p != 0; p += std::wcslen(p) + 1) list.emplace_back(p);
  return list;
}

bool writeText(HKEY key, const std::wstring& name, const std::wstring& value) {
  return RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool writeList(HKEY key, const wchar_t* name, const std::vector<std::wstring>& list) {
  // The items "a" and "b" become a, 0, b, 0, 0. An empty list is a single 0, which readList turns
  // back into an empty list.
  std::wstring data;
  for (const std::wstring& item : list) {
    data += item;
    data += L'\0';
  }
  data += L'\0';
  return RegSetValueExW(key, name, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                        static_cast<DWORD>(data.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Collects the names before returning, so a caller can open or change the keys without disturbing
// the enumeration. A key that cannot be opened counts as having no subkeys.
std::vector<std::wstring> subKeys(const std::wstring& path) {
  std::vector<std::wstring> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    // Set again on each pass, since the call replaces the buffer's size with the length of the
    // name.
    DWORD length = 256;
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  RegCloseKey(key);
  return names;
}

}  // namespace

std::wstring currentUserSid() { return L"S-1-22-1-" + std::to_wstring(::getuid()); }

bool isProductCode(const std::wstring& code) {
  if (code.size() != 38 || code[0] != L'{' || code[37] != L'}') return false;
  for (std::size_t i = 1; i < 37; ++i) {
    // Position 0 is the brace, so the first dash follows eight digits, at 9, and the groups are 8,
    // 4, 4, 4 and 12 digits long. Both letter cases pass, and the code is not normalized.
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash ? code[i] != L'-' : !std::iswxdigit(code[i])) return false;
  }
  return true;
}

// Returns false, with `product` untouched, when the key cannot be opened. The context is not
// stored but derived from the SID.
bool readProduct(const std::wstring& sid, const std::wstring& code, Product& product) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, productKey(sid, code).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  product.code = code;
  product.sid = sid;
  product.context = sid == kMachineSid ? MSIINSTALLCONTEXT_MACHINE : MSIINSTALLCONTEXT_USERUNMANAGED;
  // Each of these names gets an entry, empty if the value is missing. MsiGetProductInfoExW relies
  // on this to tell an unset property from an unknown one.
  for (const wchar_t* name : {L"State", L"VersionString", L"Language", L"InstallLocation", L"LocalPackage",
                              L"ProductName", L"InstallSource"})
    product.info[name] = readText(key, name);
  product.files = readList(key, L"Files");
  product.registry = readList(key, L"RegistryValues");
  product.folders = readList(key, L"Folders");
  RegCloseKey(key);
  return true;
}

bool writeProduct(const Product& product) {
  // The product's record is written to the store in one piece.
  win::RegistryBatch batch;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, productKey(product.sid, product.code).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  bool ok = true;
  // The write stands before `&& ok`, so one failed value does not keep the others from being
  // tried.
  for (const auto& entry : product.info) ok = writeText(key, entry.first, entry.second) && ok;
  ok = writeList(key, L"Files", product.files) && ok;
  ok = writeList(key, L"RegistryValues", product.registry) && ok;
  ok = writeList(key, L"Folders", product.folders) && ok;
  RegCloseKey(key);
  return batch.commit() == ERROR_SUCCESS && ok;
}

bool deleteProduct(const std::wstring& sid, const std::wstring& code) {
  const std::wstring products = kUserData + L"\\" + sid + L"\\Products";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, products.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
  // The record holds values and no subkeys, which is what RegDeleteKeyW needs, as it refuses a key
  // that has subkeys.
  const bool deleted = RegDeleteKeyW(key, code.c_str()) == ERROR_SUCCESS;
  RegCloseKey(key);
  return deleted;
}

std::vector<Product> allProducts() {
  std::vector<Product> products;
  for (const std::wstring& sid : subKeys(kUserData)) {
    for (const std::wstring& code : subKeys(kUserData + L"\\" + sid + L"\\Products")) {
      Product product;
      // A key that can no longer be opened since it was listed is left out.
      if (readProduct(sid, code, product)) products.push_back(product);
    }
  }
  return products;
}

std::wstring windowsFolder() {
  wchar_t folder[4096];
  const UINT length = GetWindowsDirectoryW(folder, 4096);
  // When the buffer is too small the call returns the size needed, so a length of 4096 or more is
  // treated as a failure and gives an empty text.
  return length > 0 && length < 4096 ? std::wstring(folder, length) : std::wstring();
}

}  // namespace msi

using namespace msi;

extern "C" {

INSTALLSTATE WINAPI MsiQueryProductStateW(LPCWSTR product) {
  if (product == nullptr || !isProductCode(product)) return INSTALLSTATE_INVALIDARG;
  Product found;
  // The current user's own record wins over the machine's.
  for (const std::wstring& sid : {currentUserSid(), std::wstring(kMachineSid)}) {
    if (readProduct(sid, product, found))
      return found.info[L"State"] == L"1" ? INSTALLSTATE_ADVERTISED : INSTALLSTATE_DEFAULT;
  }
  // Neither place had it, so a match here belongs to another user: the product is known, but
  // absent for this one.
  for (const Product& other : allProducts()) {
    if (other.code == product) return INSTALLSTATE_ABSENT;
  }
  return INSTALLSTATE_UNKNOWN;
}

UINT WINAPI MsiEnumProductsExW(LPCWSTR productCode, LPCWSTR userSid, DWORD contexts, DWORD index,
                               WCHAR installedProductCode[39], MSIINSTALLCONTEXT* installedContext, LPWSTR sid,
                               LPDWORD sidLength) {
  if (productCode != nullptr && !isProductCode(productCode)) return ERROR_INVALID_PARAMETER;
  if ((contexts & MSIINSTALLCONTEXT_ALL) == 0 || (sid != nullptr && sidLength == nullptr))
    return ERROR_INVALID_PARAMETER;
  const std::wstring user = userSid == nullptr ? currentUserSid() : std::wstring(userSid);
  const bool everyone = user == L"s-1-1-0" || user == L"S-1-1-0";
  DWORD seen = 0;
  for (const Product& product : allProducts()) {
    if (productCode != nullptr && product.code != productCode) continue;
    const bool machine = product.context == MSIINSTALLCONTEXT_MACHINE;
    if (machine ? (contexts & MSIINSTALLCONTEXT_MACHINE) == 0 : (contexts & MSIINSTALLCONTEXT_USERUNMANAGED) == 0)
      continue;
    if (!machine && !everyone && product.sid != user) continue;
    // The index counts only the products that passed the filters above. With three products of
    // which the first is filtered out, index 0 gives the second and index 2 ends with
    // ERROR_NO_MORE_ITEMS. Each call lists the store afresh, so a change between calls can shift
    // the positions.
    if (seen++ != index) continue;
    // A code of 38 characters and its terminator fill the 39 exactly.
    if (installedProductCode != nullptr) std::wcsncpy(installedProductCode, product.code.c_str(), 39);
    if (installedContext != nullptr) *installedContext = product.context;
    // A machine product reports an empty SID. If the buffer is too small, the code and context are
    // already set, and the caller asks again with the same index.
    if (sidLength != nullptr) return copyOut(machine ? std::wstring() : product.sid, sid, sidLength);
    return ERROR_SUCCESS;
  }
  return ERROR_NO_MORE_ITEMS;
}

UINT WINAPI MsiGetProductInfoExW(LPCWSTR productCode, LPCWSTR userSid, MSIINSTALLCONTEXT context, LPCWSTR property,
                                 LPWSTR value, LPDWORD valueLength) {
  if (productCode == nullptr || !isProductCode(productCode) || property == nullptr) return ERROR_INVALID_PARAMETER;
  // The machine context implies its own SID, so one given by the caller is refused.
  if (context == MSIINSTALLCONTEXT_MACHINE && userSid != nullptr) return ERROR_INVALID_PARAMETER;
  const std::wstring sid = context == MSIINSTALLCONTEXT_MACHINE ? std::wstring(kMachineSid)
                           : userSid == nullptr                 ? currentUserSid()
                                                                : std::wstring(userSid);
  Product product;
  if (!readProduct(sid, productCode, product)) return ERROR_UNKNOWN_PRODUCT;
  // Names are matched exactly against those readProduct loads: "VersionString" is found,
  // "versionstring" is an unknown property.
  auto it = product.info.find(property);
  if (it == product.info.end()) return ERROR_UNKNOWN_PROPERTY;
  return copyOut(it->second, value, valueLength);
}

}  // extern "C"
