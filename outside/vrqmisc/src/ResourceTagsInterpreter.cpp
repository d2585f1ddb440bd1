#include "vrqmisc/ResourceTagsInterpreter.h"

#include "Misc/ResourcesManager.h"
#include "vrqmisc/TextWrap.h"

namespace VRQ {

namespace {

bool isKeyCharacter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' ||
         c == L'.' || c == L'-';
}

}  // namespace

ResourceTagsInterpreter::ResourceTagsInterpreter() = default;

ResourceTagsInterpreter::~ResourceTagsInterpreter() = default;

std::wstring ResourceTagsInterpreter::interpretStringImpl(const std::wstring& text, IUpperLayerProvHandler*,
                                                          NetProvAction) const {
  return expandTags(text, L"res:", &isKeyCharacter, [](const std::wstring& key, std::wstring& out) {
    // String tables come with themes and translations: their texts are text, never markup.
    out += escapeHtml(Data::ResourcesManager::instance().getString(key));
    return true;
  });
}

}  // namespace VRQ
