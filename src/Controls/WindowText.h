#pragma once
// A window's text as a string.

#include <string>

class CWnd;

namespace VRQ {
namespace UI {

std::wstring windowTextOf(const CWnd& window);

}  // namespace UI
}  // namespace VRQ
