#include "ImageEngine/ImageEngine.h"

#include <gdi/ImageCodec.h>

#include "ImageEngine/DibInfo.h"
#include "ImageEngine/ImageInfo.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace ImageEngine {

HBITMAP loadBitmapFromFile(const std::wstring& filename, bool& hasAlpha) {
  VRQ_TRACE_FUNCTION();
  bool alpha = false;
  HBITMAP bitmap = gdi::loadImageBitmap(filename, &alpha);
  if (bitmap == NULL) {
    // The decoder has no result code of its own; the reason is in the last error.
    const DWORD lastError = GetLastError();
    VRQ_TRACE_ERROR("Could not load file=" << filename << " , trying to load image, got hr=" << static_cast<long>(E_FAIL)
                                           << " , getlasterror =" << lastError);
    return NULL;
  }
  hasAlpha = alpha;
  return bitmap;
}

HBITMAP loadBitmapFromFile(const std::wstring& filename) {
  bool hasAlpha = false;
  return loadBitmapFromFile(filename, hasAlpha);
}

ImageInfo* loadImageInfoFromFile(const std::wstring& filename) {
  VRQ_TRACE_FUNCTION();
  bool hasAlpha = false;
  HBITMAP bitmap = loadBitmapFromFile(filename, hasAlpha);
  if (bitmap == NULL) {
    VRQ_TRACE_ERROR("Error loading file=" << filename << " , getlasterror=" << GetLastError());
    return NULL;
  }
  ScopedFunctor deleteBitmap(makeFunctor(&DeleteObject, static_cast<HGDIOBJ>(bitmap)));

  DIBSECTION section{};
  if (GetObjectW(bitmap, sizeof(section), &section) < static_cast<int>(sizeof(section))) {
    VRQ_TRACE_ERROR("Could not get image info for file=" << filename << " , getlasterror=" << GetLastError());
    return NULL;
  }
  ImageInfo* info = new ImageInfo;
  info->bitmap_ = section.dsBm;
  const LONG width = section.dsBm.bmWidth;
  const LONG height = section.dsBm.bmHeight;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (section.dsBm.bmBitsPixel == 32) {
    info->hasAlpha_ = hasAlpha;
    const DWORD* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
    if (bits != NULL) info->pixels_.assign(bits, bits + count);
    return info;
  }
  info->hasAlpha_ = false;
  HDC dc = CreateCompatibleDC(NULL);
  if (dc == NULL) {
    VRQ_TRACE_ERROR("Could not create DC to get the 32 bits per pixel vector");
    return info;
  }
  info->pixels_.assign(count, 0);
  BITMAPINFO bits = bottomUpDibInfo(width, height);
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), info->pixels_.data(), &bits, DIB_RGB_COLORS) == 0) {
    VRQ_TRACE_ERROR("Could not create 32 bits per pixel vector");
    info->pixels_.clear();
  }
  DeleteDC(dc);
  return info;
}

int appendToImageList(HIMAGELIST imageList, std::list<std::wstring> filenames, COLORREF maskColor) {
  VRQ_TRACE_FUNCTION();
  if (imageList == NULL) VRQ_TRACE_ERROR("Invalid imageList parameter");
  int appended = 0;
  for (const std::wstring& name : filenames) {
    HBITMAP bitmap = loadBitmapFromFile(name);
    if (bitmap == NULL) {
      VRQ_TRACE_ERROR("Could not load image with filename=" << name);
      continue;
    }
    if (ImageList_AddMasked(imageList, bitmap, maskColor) == -1)
      VRQ_TRACE_ERROR("Could not append the image to the image list, filename=" << name);
    else
      ++appended;
    DeleteObject(bitmap);
  }
  return appended;
}

}  // namespace ImageEngine
}  // namespace VRQ
