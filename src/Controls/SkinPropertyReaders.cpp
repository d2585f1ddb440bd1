#include "Controls/SkinPropertyReaders.h"

#include "Controls/ComponentExceptions.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/VRQException.h"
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

namespace {

std::wstring imageTraceOf(ImageTrace trace, const std::wstring& name, const std::wstring& value) {
  switch (trace) {
    case ImageTrace::Colon:
      return L"name:" + name + L" ,value:" + value;
    case ImageTrace::Equals:
      return L"name=" + name + L" value=" + value;
    default:
      return std::wstring();
  }
}

// The line names the property with `value`, the file's or the whole list's.
void loadImage(ManagedImage& image, const std::wstring& file, ImageTrace trace, const std::wstring& name,
               const std::wstring& value) {
  try {
    image.load(file);
  } catch (const UnableToLoadImageException&) {
    VRQ_THROW_INFO(InvalidPropertyValueException("Could not load image file."), imageTraceOf(trace, name, value));
  }
}

}  // namespace

void readImage(ManagedImage& image, const std::wstring& name, const std::wstring& file, ImageTrace trace) {
  loadImage(image, file, trace, name, file);
}

void appendImageList(std::vector<ManagedImage>& images, const std::wstring& name, const std::wstring& value,
                     ImageTrace trace) {
  for (const std::wstring& file : readLineList(value)) {
    ManagedImage image;
    loadImage(image, file, trace, name, value);
    images.push_back(image);
  }
}

}  // namespace UI
}  // namespace VRQ
