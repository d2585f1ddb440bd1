#include "Controls/SkinUtils.h"

#include <cwchar>

#include "ImageEngine/AlignRect.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinManager.h"

namespace VRQ {

void alignRect(RECT& child, const RECT& parent, const Skin::Alignment& alignment) {
  alignRect(child, parent, AlignmentPair(alignment.vertical, alignment.horizontal));
}

bool setFaceName(LOGFONTW& font, const std::wstring& face) {
  if (face.size() >= LF_FACESIZE) return false;
  std::wmemset(font.lfFaceName, 0, LF_FACESIZE);
  face.copy(font.lfFaceName, face.size());
  return true;
}

void applyFontStyles(LOGFONTW& font, const Skin::FontStyles& styles) {
  font.lfWeight = styles.bold() ? FW_BOLD : FW_NORMAL;
  font.lfItalic = styles.italic() ? TRUE : FALSE;
  font.lfUnderline = styles.underline() ? TRUE : FALSE;
  font.lfStrikeOut = styles.strikeout() ? TRUE : FALSE;
}

LOGFONTW getLogFont(const std::wstring& propertySetName) {
  VRQ_TRACE_FUNCTION_ARGS("propertySetName=" << propertySetName);
  const Skin::SkinManager::PropertySet set = Skin::SkinManager::instance().getPropertySet(propertySetName);
  LOGFONTW font{};

  const std::wstring face = Skin::SkinManager::getPropertySetStr(set, L"textfont");
  if (face.empty()) VRQ_THROW(UI::InvalidPropertyValueException(""));
  // A face too long for the field is cut to what fits with its terminator.
  setFaceName(font, face.substr(0, LF_FACESIZE - 1));

  const std::wstring size = Skin::SkinManager::getPropertySetStr(set, L"textsize");
  if (size.empty()) VRQ_THROW(UI::InvalidPropertyValueException(""));
  int height = 0;
  Skin::PropertyMarshaller::unmarshalProperty(size, height);
  font.lfHeight = -height;
  font.lfWidth = 0;

  font.lfWeight = FW_NORMAL;
  const std::wstring style = Skin::SkinManager::getPropertySetStr(set, L"textstyle");
  if (!style.empty()) {
    try {
      Skin::FontStyles styles;
      Skin::PropertyMarshaller::unmarshalProperty(style, styles);
      applyFontStyles(font, styles);
    } catch (const UI::InvalidPropertyValueException&) {
      font.lfWeight = FW_NORMAL;
    }
  }
  return font;
}

namespace Skin {

RECT getClientMonitorWorkArea(RECT rect) {
  RECT empty = {0, 0, 0, 0};
  HMONITOR monitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) return empty;
  return info.rcWork;
}

}  // namespace Skin
}  // namespace VRQ
