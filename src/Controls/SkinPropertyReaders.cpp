#include "Controls/SkinPropertyReaders.h"

#include "Skin/PropertyMarshaller.h"

namespace VRQ {
namespace UI {

using VRQ::Skin::PropertyMarshaller;

bool readBoolean(const std::wstring& value) {
  bool result = false;
  PropertyMarshaller::unmarshalProperty(value, result);
  return result;
}

COLORREF readColour(const std::wstring& value) {
  VRQ::Skin::Color colour;
  PropertyMarshaller::unmarshalProperty(value, colour);
  return colour.toCOLORREF();
}

AlignmentPair readAlignmentPair(const std::wstring& value) {
  VRQ::Skin::Alignment alignment;
  PropertyMarshaller::unmarshalProperty(value, alignment);
  return AlignmentPair(alignment.vertical, alignment.horizontal);
}

int readHorizontalAlignment(const std::wstring& value) {
  VRQ::Skin::HorizontalAlignment alignment = VRQ::Skin::HALIGN_LEFT;
  PropertyMarshaller::unmarshalProperty(value, alignment);
  return alignment;
}

int readSingleAnchor(const std::wstring& value) {
  VRQ::Skin::SingleAnchor anchor = VRQ::Skin::ANCHOR_NONE;
  PropertyMarshaller::unmarshalProperty(value, anchor);
  return anchor;
}

int readBorder(const std::wstring& value) {
  VRQ::Skin::BorderType border = VRQ::Skin::BORDER_NORMAL;
  PropertyMarshaller::unmarshalProperty(value, border);
  return border;
}

int readDrawingStyles(const std::wstring& value) {
  VRQ::Skin::DrawingStyles styles;
  PropertyMarshaller::unmarshalProperty(value, styles);
  return styles.value;
}

int readAnchor(const std::wstring& value) {
  VRQ::Skin::Anchor anchor;
  PropertyMarshaller::unmarshalProperty(value, anchor);
  return anchor.value;
}

RECT readRectangle(const std::wstring& value) {
  RECT rect = {0, 0, 0, 0};
  PropertyMarshaller::unmarshalProperty(value, rect);
  return rect;
}

int readInteger(const std::wstring& value, int current) {
  int result = current;
  PropertyMarshaller::unmarshalProperty(value, result);
  return result;
}

std::vector<std::wstring> readLineList(const std::wstring& value) {
  VRQ::Skin::LineList lines;
  PropertyMarshaller::unmarshalProperty(value, lines);
  return std::vector<std::wstring>(lines.begin(), lines.end());
}

}  // namespace UI
}  // namespace VRQ
