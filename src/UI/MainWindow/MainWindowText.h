#pragma once
// Texts of the main window's menus and tray: every "&" multiplied so that
// it shows as itself (two for menu texts, three for the tray's tooltip).

#include <string>

namespace VRQ {
namespace UI {
namespace MainWindowText {

std::wstring multiplyAmpersands(const std::wstring& text, unsigned count);
// The string table's text of `key` (the key itself when it has none).
std::wstring text(const wchar_t* key);

}  // namespace MainWindowText
}  // namespace UI
}  // namespace VRQ
