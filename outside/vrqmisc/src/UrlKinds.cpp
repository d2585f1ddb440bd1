#include "vrqmisc/UrlKinds.h"

#include "Misc/BrowserUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace {

bool hasScheme(const std::string& url, const char* scheme) {
  const std::string prefix = scheme;
  return url.size() > prefix.size() && equalsIgnoreCase(url.substr(0, prefix.size()), prefix);
}

}  // namespace

bool isWebUrl(const std::string& url) { return hasScheme(url, "http://") || hasScheme(url, "https://"); }

bool isMailUrl(const std::string& url) { return hasScheme(url, "mailto:"); }

bool sendEmail(const std::wstring& address) {
  const std::wstring trimmed = trim(address);
  if (trimmed.empty()) return false;
  const bool hasMailto = trimmed.size() > 7 && equalsIgnoreCase(trimmed.substr(0, 7), L"mailto:");
  // displayURL refuses anything but http, https and mailto.
  return displayURL(hasMailto ? trimmed : L"mailto:" + trimmed, false, L"");
}

}  // namespace VRQ
