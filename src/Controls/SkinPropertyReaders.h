#pragma once
// The property kinds the buttons, statics, animations and splitters read,
// as the values they keep, and the images they load. A text that does not
// parse throws the property reader's InvalidPropertyValueException.

#include <windows.h>

#include <string>
#include <vector>

#include "ImageEngine/AlignRect.h"
#include "ImageEngine/ManagedImage.h"

namespace VRQ {
namespace UI {

bool readBoolean(const std::wstring& value);
// RGB of the low byte of each of the three numbers.
COLORREF readColour(const std::wstring& value);
// Vertical code, then horizontal.
AlignmentPair readAlignmentPair(const std::wstring& value);
int readHorizontalAlignment(const std::wstring& value);
int readSingleAnchor(const std::wstring& value);
int readBorder(const std::wstring& value);
// The drawing-style and anchor flags, or-ed together.
int readDrawingStyles(const std::wstring& value);
int readAnchor(const std::wstring& value);
RECT readRectangle(const std::wstring& value);
// `current` when the text holds no number.
int readInteger(const std::wstring& value, int current);
// One item per non-empty line.
std::vector<std::wstring> readLineList(const std::wstring& value);
// How the error line of an image that does not load names its property:
// not at all, as "name:" and " ,value:", or as "name=" and " value=".
enum class ImageTrace { Bare, Colon, Equals };
// Loads the file of property `name` into `image`; one that does not load
// throws InvalidPropertyValueException("Could not load image file.").
void readImage(ManagedImage& image, const std::wstring& name, const std::wstring& file, ImageTrace trace);
// Appends one image per line of the value, in order; the first that does not
// load throws as readImage does (the whole value in its line), the ones
// before it kept.
void appendImageList(std::vector<ManagedImage>& images, const std::wstring& name, const std::wstring& value,
                     ImageTrace trace);

}  // namespace UI
}  // namespace VRQ
