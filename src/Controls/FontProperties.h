#pragma once
// The font properties every control with a skinned text font reads alike
// ("textfont", "textsize", "textstyle"), and the making of its font.

#include <windows.h>

#include <memory>
#include <string>

namespace VRQ {
namespace Skin {
class ManagedFont;
}

namespace UI {

// Applies a font property to the description: true when the name is one of
// the three. A face name too long for the description throws
// InvalidPropertyValueException and leaves it as it was.
bool readFontProperty(LOGFONTW& font, const std::wstring& name, const std::wstring& value);
// Each of the three alone, for a caller whose own table told the name
// already: the face, the size and the styles, refused as above.
void readFontFace(LOGFONTW& font, const std::wstring& value);
void readFontSize(LOGFONTW& font, const std::wstring& value);
void readFontStyle(LOGFONTW& font, const std::wstring& value);

// Makes `font` (released first) from the description; throws
// InvalidPropertyValueException "Unable to create font" when it cannot.
void makeSkinFont(Skin::ManagedFont& font, const LOGFONTW& description);

// The font of that description, one for every holder on this thread while
// any holds it (controls mostly share a few fonts); throws as makeSkinFont.
std::shared_ptr<Skin::ManagedFont> sharedSkinFont(const LOGFONTW& description);

}  // namespace UI
}  // namespace VRQ
