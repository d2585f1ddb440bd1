#pragma once
// Loading image files into 32-bit pixels, and drawing them in the drawing
// styles of the skins. Stateless; every GDI object made here is released
// before a function returns.

#include <list>
#include <string>

#include <windows.h>

#include "ImageEngine/AlignRect.h"

class CDC;

namespace VRQ {
namespace ImageEngine {

class ImageInfo;

// The decoded bitmap, owned by the caller, or null (logged).
HBITMAP loadBitmapFromFile(const std::wstring& filename, bool& hasAlpha);
HBITMAP loadBitmapFromFile(const std::wstring& filename);

// A new ImageInfo (free it with ImageInfo::destroy), or null when the file
// cannot be decoded. It may be invalid when the pixels cannot be read.
ImageInfo* loadImageInfoFromFile(const std::wstring& filename);

// Draws the image into `rect` of `dc` over `background` (0xFFFFFFFF: what
// the target shows), by a drawing style and an alignment pair. Failures are
// logged and leave the drawing undone.
void draw(ImageInfo* imageInfo, CDC* dc, const RECT* rect, COLORREF background, int drawingStyle,
          AlignmentPair align);
// The same on a bare device context.
void draw(ImageInfo* imageInfo, HDC dc, const RECT* rect, COLORREF background, int drawingStyle,
          AlignmentPair align);

// Appends each file's image to the list; returns how many were appended.
int appendToImageList(HIMAGELIST imageList, std::list<std::wstring> filenames, COLORREF maskColor);

}  // namespace ImageEngine
}  // namespace VRQ
