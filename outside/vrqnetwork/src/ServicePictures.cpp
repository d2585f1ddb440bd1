/*
 * Maps https URLs to files in a local folder, for two kinds of file that differ in their path and
 * settings. `serve` replaces a kind's folder and domains, and `read` answers from them; one mutex
 * covers the settings of both kinds. Until a folder and the URL's host are set, reading returns
 * false.
 */
#include "vrqnetwork/ServicePictures.h"

#include <cwctype>
#include <fstream>
#include <iterator>
#include <mutex>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Net {
namespace {

// One kind of file the service serves: its path on the server and the
// folder it is read from.
struct Served {
  const wchar_t* path;
  std::wstring folder;
  std::set<std::wstring> domains;  // lower case
};

std::mutex servedMutex;
Served pictures{L"/pictures/", {}, {}};
Served dictionaries{L"/dictionaries/", {}, {}};

// Allows one plain file name: no slash, so the name stays a single path element, and no leading
// dot, which rules out "..".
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

void serve(Served& served, const std::wstring& folder, const std::set<std::wstring>& domains) {
  std::lock_guard<std::mutex> lock(servedMutex);
  served.folder = folder;
  served.domains.clear();
  for (const std::wstring& domain : domains) served.domains.insert(lower(domain));
}

bool read(const Served& served, const std::wstring& url, std::string& bytes) {
  static const std::wstring kScheme = L"https://";
  const std::wstring path = served.path;
  if (lower(url.substr(0, kScheme.size())) != kScheme) return false;
  const std::size_t slash = url.find(L'/', kScheme.size());
  // With host example.test the slash is at 20 and, for the path /pictures/, the name starts at 30.
  // Unlike scheme and host, the path must match in case.
  if (slash == std::wstring::npos || url.compare(slash, path.size(), path) != 0) return false;
  const std::wstring host = lower(url.substr(kScheme.size(), slash - kScheme.size()));
  const std::wstring name = url.substr(slash + path.size());
  std::wstring folder;
  {
    std::lock_guard<std::mutex> lock(servedMutex);
    if (served.folder.empty() || served.domains.count(host) == 0) return false;
    // Copied so that the file is read without holding the lock.
    folder = served.folder;
  }
  if (!allowedName(name)) return false;
  std::ifstream in(toCurrentCodePage(folder + L"/" + name), std::ios::binary);
  if (!in) return false;
  // `bytes` stays as it was until a file has been opened.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

void servePictures(const std::wstring& folder, const std::set<std::wstring>& domains) {
  serve(pictures, folder, domains);
}

bool readServicePicture(const std::wstring& url, std::string& bytes) { return read(pictures, url, bytes); }

void serveDictionaries(const std::wstring& folder, const std::set<std::wstring>& domains) {
  serve(dictionaries, folder, domains);
}

bool readServiceDictionary(const std::wstring& url, std::string& bytes) { return read(dictionaries, url, bytes); }

}  // namespace Net
}  // namespace VRQ
