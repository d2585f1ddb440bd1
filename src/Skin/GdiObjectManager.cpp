#include "Skin/GdiObjectManager.h"

#include <cwchar>
#include <iterator>
#include <string>

#include "Skin/SkinningException.h"

namespace VRQ {
namespace Skin {

namespace {

// The first pooled object equal to the record gains a reference; entries of
// deleted objects met on the way are dropped.
template <class Handle, class Record>
Handle findShared(std::map<Handle, int>& table, const Record& record, GdiObjectManager& manager) {
  for (auto it = table.begin(); it != table.end();) {
    if (it->second == 0) {
      it = table.erase(it);
      continue;
    }
    if (manager.compareObject(it->first, record)) {
      ++it->second;
      return it->first;
    }
    ++it;
  }
  return NULL;
}

// Drops the entries of deleted objects.
template <class Handle>
void dropReleased(std::map<Handle, int>& table) {
  for (auto it = table.begin(); it != table.end();) it = it->second == 0 ? table.erase(it) : std::next(it);
}

// One reference back; the last deletes the object, whose entry stays at 0.
template <class Handle>
void giveBack(std::map<Handle, int>& table, Handle handle) {
  const auto it = table.find(handle);
  if (it == table.end()) {
    VRQ_TRACE_ERROR("GdiObjectManager: This HGDIOBJ was not found in the cache.");
    return;
  }
  if (it->second <= 0) {
    VRQ_TRACE_ERROR("The refcount will be lower than 0!");
    return;
  }
  if (--it->second == 0) DeleteObject(handle);
}

std::wstring faceName(const LOGFONTW& logFont) {
  return std::wstring(logFont.lfFaceName, wcsnlen(logFont.lfFaceName, LF_FACESIZE));
}

}  // namespace

GdiObjectManager& GdiObjectManager::instance() {
  static GdiObjectManager manager;
  return manager;
}

GdiObjectManager::GdiObjectManager() = default;

// Objects still held are left alone: their holders delete nothing either.
GdiObjectManager::~GdiObjectManager() { releaseAll(); }

HFONT GdiObjectManager::createFont(const LOGFONTW* logFont) {
  VRQ_TRACE_FUNCTION();
  if (HFONT shared = findShared(fonts_, *logFont, *this)) return shared;
  HFONT font = CreateFontIndirectW(logFont);
  if (font == NULL) {
    VRQ_THROW_INFO(SkinningException("Unable to create font"), " creating font failed for: " << faceName(*logFont));
  }
  fonts_[font] = 1;
  return font;
}

HPEN GdiObjectManager::createPen(const LOGPEN* logPen) {
  VRQ_TRACE_FUNCTION();
  if (HPEN shared = findShared(pens_, *logPen, *this)) return shared;
  HPEN pen = CreatePenIndirect(logPen);
  if (pen == NULL) {
    VRQ_THROW_INFO(SkinningException("Unable to create pen"), "failed to create pen for pen color: "
                                                                  << logPen->lopnColor
                                                                  << " ,pen style: " << logPen->lopnStyle);
  }
  pens_[pen] = 1;
  return pen;
}

HPEN GdiObjectManager::createPen(int style, int width, COLORREF color) {
  const LOGPEN logPen{static_cast<UINT>(style), POINT{width, 0}, color};
  return createPen(&logPen);
}

HBRUSH GdiObjectManager::createBrush(const LOGBRUSH* logBrush) {
  VRQ_TRACE_FUNCTION();
  if (HBRUSH shared = findShared(brushes_, *logBrush, *this)) return shared;
  HBRUSH brush = CreateBrushIndirect(logBrush);
  if (brush == NULL) {
    VRQ_THROW_INFO(SkinningException("Unable to create brush"),
                   "Failed to create brush with color:" << logBrush->lbColor << " ,style: " << logBrush->lbStyle
                                                         << "and hatch: " << logBrush->lbHatch);
  }
  brushes_[brush] = 1;
  return brush;
}

HBRUSH GdiObjectManager::createBrush(COLORREF color) {
  const LOGBRUSH logBrush{BS_SOLID, color, 0};
  return createBrush(&logBrush);
}

void GdiObjectManager::release(HGDIOBJ object) {
  VRQ_TRACE_FUNCTION();
  if (object == NULL) return;
  switch (GetObjectType(object)) {
    case OBJ_PEN:
      giveBack(pens_, static_cast<HPEN>(object));
      break;
    case OBJ_BRUSH:
      giveBack(brushes_, static_cast<HBRUSH>(object));
      break;
    case OBJ_FONT:
      giveBack(fonts_, static_cast<HFONT>(object));
      break;
    default:
      VRQ_TRACE_ERROR("GdiObjectManager: This type of HGDIOBJ is not cached.");
      break;
  }
}

void GdiObjectManager::releaseAll() {
  VRQ_TRACE_FUNCTION();
  dropReleased(pens_);
  dropReleased(fonts_);
  dropReleased(brushes_);
}

bool GdiObjectManager::compareObject(HPEN pen, const LOGPEN& logPen) {
  LOGPEN pooled{};
  if (GetObjectW(pen, sizeof(pooled), &pooled) != static_cast<int>(sizeof(pooled))) {
    VRQ_TRACE_ERROR("GdiObjectManager: Error retrieve pen's LOGPEN.");
    return false;
  }
  return pooled.lopnStyle == logPen.lopnStyle && pooled.lopnWidth.x == logPen.lopnWidth.x &&
         pooled.lopnWidth.y == logPen.lopnWidth.y && pooled.lopnColor == logPen.lopnColor;
}

bool GdiObjectManager::compareObject(HFONT font, const LOGFONTW& logFont) {
  LOGFONTW pooled{};
  if (GetObjectW(font, sizeof(pooled), &pooled) != static_cast<int>(sizeof(pooled))) {
    VRQ_TRACE_ERROR("GdiObjectManager: Error retrieve font's LOGFONT.");
    return false;
  }
  return pooled.lfHeight == logFont.lfHeight && pooled.lfWidth == logFont.lfWidth &&
         pooled.lfEscapement == logFont.lfEscapement && pooled.lfOrientation == logFont.lfOrientation &&
         pooled.lfWeight == logFont.lfWeight && pooled.lfItalic == logFont.lfItalic &&
         pooled.lfUnderline == logFont.lfUnderline && pooled.lfStrikeOut == logFont.lfStrikeOut &&
         pooled.lfCharSet == logFont.lfCharSet && pooled.lfOutPrecision == logFont.lfOutPrecision &&
         pooled.lfClipPrecision == logFont.lfClipPrecision && pooled.lfQuality == logFont.lfQuality &&
         pooled.lfPitchAndFamily == logFont.lfPitchAndFamily &&
         std::wcsncmp(pooled.lfFaceName, logFont.lfFaceName, LF_FACESIZE) == 0;
}

bool GdiObjectManager::compareObject(HBRUSH brush, const LOGBRUSH& logBrush) {
  LOGBRUSH pooled{};
  if (GetObjectW(brush, sizeof(pooled), &pooled) != static_cast<int>(sizeof(pooled))) {
    VRQ_TRACE_ERROR("GdiObjectManager: Error retrieve brush's LOGBRUSH.");
    return false;
  }
  return pooled.lbStyle == logBrush.lbStyle && pooled.lbColor == logBrush.lbColor &&
         pooled.lbHatch == logBrush.lbHatch;
}

}  // namespace Skin
}  // namespace VRQ
