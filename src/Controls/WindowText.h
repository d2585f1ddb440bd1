#pragma once
// A window's text as a string.

#include <string>

#include <windows.h>

class CWnd;
class SelfCleanWString;

namespace VRQ {
namespace UI {

// Empty for a window not created yet.
std::wstring windowTextOf(const CWnd& window);
std::wstring windowTextOf(HWND window);

// A password field's text straight into a self-wiping string, with no copy left behind.
SelfCleanWString secretWindowTextOf(const CWnd& window);

}  // namespace UI
}  // namespace VRQ
