#pragma once
// The property kinds the buttons, statics, animations and splitters read,
// as the values they keep. A text that does not parse throws the property
// reader's InvalidPropertyValueException.

#include <string>
#include <vector>

#include <windows.h>

#include "ImageEngine/AlignRect.h"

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

}  // namespace UI
}  // namespace VRQ
