#include "Controls/FontProperties.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <vector>

#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/ManagedGdiObjects.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinningException.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinUtils.h"

namespace VRQ {
namespace UI {

void readFontFace(LOGFONTW& font, const std::wstring& value) {
  // The face field holds 31 characters and its terminator; a longer name
  // is refused and the description stays as it was (setFaceName leaves it).
  if (!setFaceName(font, value)) {
    VRQ_THROW_INFO(InvalidPropertyValueException("textFont property must not exceed 32 characters"),
                   " textFont property is:" << value.size());
  }
}

void readFontSize(LOGFONTW& font, const std::wstring& value) {
  int size = 0;
  Skin::PropertyMarshaller::unmarshalProperty(value, size);
  font.lfHeight = -size;
  font.lfWidth = 0;
}

void readFontStyle(LOGFONTW& font, const std::wstring& value) {
  Skin::FontStyles styles;
  Skin::PropertyMarshaller::unmarshalProperty(value, styles);
  applyFontStyles(font, styles);
}

bool readFontProperty(LOGFONTW& font, const std::wstring& name, const std::wstring& value) {
  static const PropertyTable<LOGFONTW> table{
      {L"textfont", [](LOGFONTW& font, PropertyValue, PropertyValue value) { readFontFace(font, value); }},
      {L"textsize", [](LOGFONTW& font, PropertyValue, PropertyValue value) { readFontSize(font, value); }},
      {L"textstyle", [](LOGFONTW& font, PropertyValue, PropertyValue value) { readFontStyle(font, value); }},
  };
  return table.dispatch(font, name, value);
}

void makeSkinFont(Skin::ManagedFont& font, const LOGFONTW& description) {
  font.DeleteObject();
  bool made = false;
  try {
    made = font.CreateFontIndirect(&description) != FALSE;
  } catch (const Skin::SkinningException&) {
    made = false;  // reported as the property's failure just below
  }
  if (!made) {
    VRQ_THROW_INFO(InvalidPropertyValueException("Unable to create font"),
                   "LOGFONT facename: " << std::wstring(description.lfFaceName));
  }
}

namespace {

bool sameDescription(const LOGFONTW& a, const LOGFONTW& b) {
  // What follows a face name's terminator does not count.
  return std::memcmp(&a, &b, offsetof(LOGFONTW, lfFaceName)) == 0 &&
         std::wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

}  // namespace

std::shared_ptr<Skin::ManagedFont> sharedSkinFont(const LOGFONTW& description) {
  struct Held {
    LOGFONTW description;
    std::weak_ptr<Skin::ManagedFont> font;
  };
  thread_local std::vector<Held> held;
  for (const Held& entry : held) {
    if (!sameDescription(entry.description, description)) continue;
    if (std::shared_ptr<Skin::ManagedFont> font = entry.font.lock()) return font;
  }
  auto font = std::make_shared<Skin::ManagedFont>();
  makeSkinFont(*font, description);
  for (Held& entry : held) {
    if (!entry.font.expired()) continue;
    entry = Held{description, font};
    return font;
  }
  held.push_back(Held{description, font});
  return font;
}

}  // namespace UI
}  // namespace VRQ
