#include "Controls/WindowText.h"

#include <afxwin.h>

namespace VRQ {
namespace UI {

std::wstring windowTextOf(const CWnd& window) {
  std::wstring text(static_cast<std::size_t>(window.GetWindowTextLength()) + 1, L'\0');
  text.resize(static_cast<std::size_t>(window.GetWindowText(&text[0], static_cast<int>(text.size()))));
  return text;
}

}  // namespace UI
}  // namespace VRQ
