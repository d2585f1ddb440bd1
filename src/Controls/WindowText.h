#pragma once
// A window's text as a string.

#include <string>

#include <windows.h>

class CComboBox;
class CListBox;
class CWnd;
class SelfCleanWString;

namespace VRQ {
namespace UI {

// Empty for a window not created yet.
std::wstring windowTextOf(const CWnd& window);
std::wstring windowTextOf(HWND window);

// A password field's text straight into a self-wiping string, with no copy left behind.
SelfCleanWString secretWindowTextOf(const CWnd& window);

// The text of a list's or a combo box's entry; empty for no entry (-1 or past the end).
std::wstring listItemText(const CListBox& list, int index);
std::wstring comboItemText(const CComboBox& list, int index);

}  // namespace UI
}  // namespace VRQ
