#include "UI/Components/FontProperties.h"

#include "Misc/VRQException.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/ManagedGdiObjects.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinningException.h"
#include "UI/Components/SkinUtils.h"

namespace VRQ {
namespace UI {

bool readFontProperty(LOGFONTW& font, const std::wstring& name, const std::wstring& value) {
  if (name == L"textfont") {
    // The face field holds 31 characters and its terminator; a longer name
    // is refused and the description stays as it was.
    LOGFONTW named = font;
    if (!setFaceName(named, value)) {
      VRQ_THROW_INFO(InvalidPropertyValueException("textFont property must not exceed 32 characters"),
                     " textFont property is:" << value.size());
    }
    font = named;
  } else if (name == L"textsize") {
    int size = 0;
    Skin::PropertyMarshaller::unmarshalProperty(value, size);
    font.lfHeight = -size;
    font.lfWidth = 0;
  } else if (name == L"textstyle") {
    Skin::FontStyles styles;
    Skin::PropertyMarshaller::unmarshalProperty(value, styles);
    applyFontStyles(font, styles);
  } else {
    return false;
  }
  return true;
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

}  // namespace UI
}  // namespace VRQ
