#include "UI/MainWindow/MainWindowText.h"

#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"

namespace VRQ {
namespace UI {
namespace MainWindowText {

std::wstring multiplyAmpersands(const std::wstring& text, unsigned count) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) out.append(c == L'&' ? count : 1, c);
  return out;
}

std::wstring text(const wchar_t* key) { return VRQ::Data::text(key); }

}  // namespace MainWindowText
}  // namespace UI
}  // namespace VRQ
