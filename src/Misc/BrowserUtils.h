#pragma once
// The default web browser, opening URLs, and which installed Outlook the
// Outlook add-in can be registered with. Stateless; registry keys are
// opened and closed within each call.

#include <string>

namespace VRQ {

// The default browser's program path, upper case; empty when none is set.
std::wstring getDefaultBrowser();
// Opens an http, https or mailto URL, with the given browser (the default
// one for an empty path) when `useBrowser`, else through the shell. Any
// other URL is refused. True when something was opened.
bool displayURL(const std::wstring& url, bool useBrowser, const std::wstring& browserPath);
// Whether the key under HKEY_LOCAL_MACHINE holds a "Path" value.
bool detectOutlook(const std::wstring& keyPath);
// The key's "Bitness" value; empty when absent.
std::wstring detectOutlookBitness(const std::wstring& keyPath);
bool canRegisterOutlookPlugin32();
bool canRegisterOutlookPlugin64();

}  // namespace VRQ
