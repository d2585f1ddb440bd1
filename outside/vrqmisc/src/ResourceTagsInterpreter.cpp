#include "vrqmisc/ResourceTagsInterpreter.h"

#include "Misc/ResourcesManager.h"
#include "vrqmisc/TextWrap.h"

namespace VRQ {

namespace {

const wchar_t kTagStart[] = L"{res:";
const std::size_t kTagStartLength = sizeof(kTagStart) / sizeof(kTagStart[0]) - 1;

bool isKeyCharacter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' ||
         c == L'.' || c == L'-';
}

}  // namespace

ResourceTagsInterpreter::ResourceTagsInterpreter() = default;

ResourceTagsInterpreter::~ResourceTagsInterpreter() = default;

std::wstring ResourceTagsInterpreter::interpretStringImpl(const std::wstring& text, IUpperLayerProvHandler*,
                                                          NetProvAction) const {
  std::wstring out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, 2, L"{{") == 0) {
      out += L'{';
      at += 2;
      continue;
    }
    if (text.compare(at, kTagStartLength, kTagStart) == 0) {
      std::size_t end = at + kTagStartLength;
      while (end < text.size() && isKeyCharacter(text[end])) ++end;
      if (end < text.size() && text[end] == L'}' && end > at + kTagStartLength) {
        const std::wstring key = text.substr(at + kTagStartLength, end - at - kTagStartLength);
        // String tables come with themes and translations: their texts are text, never markup.
        out += escapeHtml(Data::ResourcesManager::instance().getString(key));
        at = end + 1;
        continue;
      }
    }
    out += text[at++];
  }
  return out;
}

}  // namespace VRQ
