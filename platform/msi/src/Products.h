#pragma once
// Installed products, kept in the registry store per context: per user under
// the user's SID ("S-1-22-1-" and the uid, as Linux names a Unix user) and
// per machine under "S-1-5-18".

#include <msi.h>

#include <map>
#include <string>
#include <vector>

namespace msi {

struct Product {
  std::wstring code;
  std::wstring sid;
  MSIINSTALLCONTEXT context = MSIINSTALLCONTEXT_USERUNMANAGED;
  // "State", "VersionString", "Language", "InstallLocation", "LocalPackage",
  // "ProductName", "InstallSource".
  std::map<std::wstring, std::wstring> info;
  // What the installation wrote, for repair and removal: files as
  // "target|source|size|crc", registry values as "root|key|name|type|data",
  // folders it created.
  std::vector<std::wstring> files;
  std::vector<std::wstring> registry;
  std::vector<std::wstring> folders;
};

const wchar_t* const kMachineSid = L"S-1-5-18";
std::wstring currentUserSid();
bool isProductCode(const std::wstring& code);

bool readProduct(const std::wstring& sid, const std::wstring& code, Product& product);
bool writeProduct(const Product& product);
bool deleteProduct(const std::wstring& sid, const std::wstring& code);
// Every product of every SID, in the store's order.
std::vector<Product> allProducts();

// The platform's stand-in for the Windows folder (machine-wide data), where
// the installer cache lives.
std::wstring windowsFolder();

}  // namespace msi
