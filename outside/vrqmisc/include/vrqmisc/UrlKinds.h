#pragma once
// Kinds of URLs that the service pushes (server redirects), and handing a
// mail address to the user's mail program.

#include <string>

namespace VRQ {

// "http://" or "https://" (letter case ignored), as UTF-8.
bool isWebUrl(const std::string& url);
// "mailto:" (letter case ignored), as UTF-8.
bool isMailUrl(const std::string& url);
// Opens the user's mail program for `address` (a mailto: URL or a bare
// address, which gets the scheme); false when nothing could be opened.
bool sendEmail(const std::wstring& address);

}  // namespace VRQ
