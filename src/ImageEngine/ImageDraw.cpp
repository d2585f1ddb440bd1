#include "ImageEngine/ImageEngine.h"

#include <afxwin.h>

#include <algorithm>
#include <vector>

#include "ImageEngine/DibInfo.h"
#include "ImageEngine/ImageInfo.h"
#include "ImageEngine/ImagePlacement.h"
#include "ImageEngine/Pixels.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace ImageEngine {

namespace {

// Puts the memory DC's first bitmap back and deletes ours.
class BitmapCleanupFunctor {
 public:
  BitmapCleanupFunctor(HDC dc, HGDIOBJ previous) : dc_(dc), previous_(previous) {}
  void operator()() const { DeleteObject(SelectObject(dc_, previous_)); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A COLORREF as a pixel: red and blue change places, alpha 0.
DWORD colourAsPixel(COLORREF c) {
  return static_cast<DWORD>(GetRValue(c)) << 16 | static_cast<DWORD>(GetGValue(c)) << 8 | GetBValue(c);
}

}  // namespace

void draw(ImageInfo* imageInfo, HDC dc, const RECT* rect, COLORREF background, int style, AlignmentPair align) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(imageInfo != NULL);
  if (imageInfo == NULL || rect == NULL || !imageInfo->isValid()) return;
  ImagePlacement at;
  if (!placeImage(imageInfo->getSize(), *rect, background, style, align, at)) return;
  const LONG width = at.part.right - at.part.left;
  const LONG height = at.part.bottom - at.part.top;

  HDC memDC = CreateCompatibleDC(dc);
  if (memDC == NULL) {
    VRQ_TRACE_ERROR("Could not create a memory DC");
    return;
  }
  ScopedFunctor deleteMemDC(makeFunctor(&DeleteDC, memDC));
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  if (bitmap == NULL) {
    VRQ_TRACE_ERROR("Could not create a memory bitmap");
    return;
  }
  HGDIOBJ previous = SelectObject(memDC, bitmap);
  if (previous == NULL || previous == HGDI_ERROR) {
    VRQ_TRACE_ERROR("Could not select bitmap onto memory dc.");
    DeleteObject(bitmap);
    return;
  }
  ScopedFunctor cleanupBitmap(makeFunctor(BitmapCleanupFunctor(memDC, previous)));

  BITMAP record{};
  if (GetObjectW(bitmap, sizeof(record), &record) != static_cast<int>(sizeof(record))) {
    VRQ_TRACE_ERROR("Could not get information about memory bitmap.");
    return;
  }
  std::vector<DWORD> buffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  BITMAPINFO bits = bottomUpDibInfo(width, height);

  if ((style & DrawingStyle::Fade) || (imageInfo->hasAlpha_ && !(style & DrawingStyle::NoAlphaBlend))) {
    if (at.background == 0xFFFFFFFF) {
      BitBlt(memDC, 0, 0, record.bmWidth, record.bmHeight, dc, at.dest.left, at.dest.top, SRCCOPY);
      if (GetDIBits(memDC, bitmap, 0, static_cast<UINT>(height), buffer.data(), &bits, DIB_RGB_COLORS) == 0) {
        VRQ_TRACE_ERROR("Could not get background bits");
        return;
      }
    } else {
      std::fill(buffer.begin(), buffer.end(), colourAsPixel(at.background));
    }
  }
  if (!imageInfo->hasAlpha_) style |= DrawingStyle::NoAlphaBlend;

  const LONG imageWidth = imageInfo->bitmap_.bmWidth;
  const LONG firstRow = at.image.bottom - at.part.bottom;
  const LONG firstColumn = at.part.left - at.image.left;
  for (LONG r = 0; r < height; ++r) {
    processPixels(&buffer[static_cast<std::size_t>(r) * width],
                  &imageInfo->pixels_[static_cast<std::size_t>(firstRow + r) * imageWidth + firstColumn], width, style);
  }
  if (SetDIBits(memDC, bitmap, 0, static_cast<UINT>(height), buffer.data(), &bits, DIB_RGB_COLORS) == 0) {
    VRQ_TRACE_ERROR("SetDIBits failed");
    return;
  }

  const LONG destWidth = at.dest.right - at.dest.left;
  const LONG destHeight = at.dest.bottom - at.dest.top;
  if (!(style & (DrawingStyle::Stretch | DrawingStyle::StretchOverTarget))) {
    if (!BitBlt(dc, at.dest.left, at.dest.top, destWidth, destHeight, memDC, 0, 0, SRCCOPY))
      VRQ_TRACE_ERROR("Could not blit the memory dc onto the display dc");
    return;
  }
  const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
  ScopedFunctor restoreMode(makeFunctor(&SetStretchBltMode, dc, previousMode));
  if (!StretchBlt(dc, at.dest.left, at.dest.top, destWidth, destHeight, memDC, at.part.left, at.part.top, width,
                  height, SRCCOPY))
    VRQ_TRACE_ERROR("Could not stretch blit the memory dc onto the display dc.");
}

void draw(ImageInfo* imageInfo, CDC* dc, const RECT* rect, COLORREF background, int style, AlignmentPair align) {
  draw(imageInfo, dc->GetSafeHdc(), rect, background, style, align);
}

}  // namespace ImageEngine
}  // namespace VRQ
