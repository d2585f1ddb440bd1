#include "vrqnetwork/ServicePictures.h"

#include <cwctype>
#include <fstream>
#include <iterator>
#include <mutex>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Net {
namespace {

std::mutex picturesMutex;
std::wstring picturesFolder;
std::set<std::wstring> pictureDomains;  // lower case

bool allowedName(const std::wstring& name) {
  if (name.empty() || name[0] == L'.') return false;
  for (wchar_t c : name) {
    const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                       c == L'.' || c == L'-' || c == L'_';
    if (!plain) return false;
  }
  return true;
}

std::wstring lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

}  // namespace

void servePictures(const std::wstring& folder, const std::set<std::wstring>& domains) {
  std::lock_guard<std::mutex> lock(picturesMutex);
  picturesFolder = folder;
  pictureDomains.clear();
  for (const std::wstring& domain : domains) pictureDomains.insert(lower(domain));
}

bool readServicePicture(const std::wstring& url, std::string& bytes) {
  static const std::wstring kScheme = L"https://";
  static const std::wstring kPath = L"/pictures/";
  if (lower(url.substr(0, kScheme.size())) != kScheme) return false;
  const std::size_t slash = url.find(L'/', kScheme.size());
  if (slash == std::wstring::npos || url.compare(slash, kPath.size(), kPath) != 0) return false;
  const std::wstring host = lower(url.substr(kScheme.size(), slash - kScheme.size()));
  const std::wstring name = url.substr(slash + kPath.size());
  std::wstring folder;
  {
    std::lock_guard<std::mutex> lock(picturesMutex);
    if (picturesFolder.empty() || pictureDomains.count(host) == 0) return false;
    folder = picturesFolder;
  }
  if (!allowedName(name)) return false;
  std::ifstream in(toCurrentCodePage(folder + L"/" + name), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace Net
}  // namespace VRQ
