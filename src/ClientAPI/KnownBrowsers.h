#pragma once
// Which browser a client-API program may have the client start: only a web
// browser the desktop knows, never any program it names.

#include <string>

namespace VRQ {
namespace ClientAPI {

// The program to start for the browser `name` (a program name or a path):
// a browser of the desktop's list of web browsers (the desktop entries of
// the category WebBrowser), or one of the usual browser programs, found on
// the search path. Empty when the name names no such browser.
std::wstring knownBrowserPath(const std::wstring& name);

}  // namespace ClientAPI
}  // namespace VRQ
