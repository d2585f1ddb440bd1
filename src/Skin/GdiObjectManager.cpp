#include "Skin/GdiObjectManager.h"
#include "Misc/Runtime.h"

#include <afxwin.h>

#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>

#include "Skin/SkinningException.h"

namespace VRQ {
namespace Skin {

namespace {

// Equal records, as the drawing layer gives them back.
bool sameRecord(const LOGPEN& a, const LOGPEN& b) {
  return a.lopnStyle == b.lopnStyle && a.lopnWidth.x == b.lopnWidth.x && a.lopnWidth.y == b.lopnWidth.y &&
         a.lopnColor == b.lopnColor;
}

bool sameRecord(const LOGFONTW& a, const LOGFONTW& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
         std::wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

bool sameRecord(const LOGBRUSH& a, const LOGBRUSH& b) {
  return a.lbStyle == b.lbStyle && a.lbColor == b.lbColor && a.lbHatch == b.lbHatch;
}

// Drops the entries of deleted objects.
template <class Table>
void dropReleased(Table& table) {
  for (auto it = table.begin(); it != table.end();) it = it->second.count == 0 ? table.erase(it) : std::next(it);
}

// One reference back; the last deletes the object, whose entry stays at 0.
// False when the table holds no live object under the handle.
template <class Table>
bool giveBack(Table& table, HGDIOBJ object) {
  const auto it = table.find(static_cast<typename Table::key_type>(object));
  if (it == table.end() || it->second.count <= 0) return false;
  if (--it->second.count == 0) it->second.wrapper.DeleteObject();
  return true;
}

// The pool's wrappers let go of the objects still held, which stay alive.
template <class Table>
void letGo(Table& table) {
  for (auto& entry : table) entry.second.wrapper.Detach();
}

std::wstring faceName(const LOGFONTW& logFont) {
  return std::wstring(logFont.lfFaceName, wcsnlen(logFont.lfFaceName, LF_FACESIZE));
}

}  // namespace

// The first pooled object equal to the record gains a reference; entries of
// deleted objects met on the way are dropped. An object deleted behind the
// pool's back equals nothing.
template <class Handle, class Record, class Wrapper>
Handle GdiObjectManager::findShared(Table<Handle, Record, Wrapper>& table, const Record& record) {
  for (auto it = table.begin(); it != table.end();) {
    if (it->second.count == 0) {
      it = table.erase(it);
      continue;
    }
    if (sameRecord(it->second.record, record) && GetObjectType(it->first) != 0) {
      ++it->second.count;
      return it->first;
    }
    ++it;
  }
  return NULL;
}

// A new object with one reference, under the record it gives back.
template <class Handle, class Record, class Wrapper>
void GdiObjectManager::add(Table<Handle, Record, Wrapper>& table, Handle handle) {
  // Handles are never reused, so the entry is a new one.
  Entry<Record, Wrapper>& entry = table.try_emplace(handle).first->second;
  entry.count = 1;
  if (GetObjectW(handle, sizeof(Record), &entry.record) != static_cast<int>(sizeof(Record))) {
    // Never found again; still given back and deleted as any other.
    std::memset(&entry.record, 0xFF, sizeof(Record));
  }
  entry.wrapper.Attach(handle);
}

GdiObjectManager& GdiObjectManager::instance() {
  return VRQ::Misc::Runtime::current().object<GdiObjectManager>([] { return new GdiObjectManager; });
}

GdiObjectManager::GdiObjectManager() = default;

// Objects still held are left alone: their holders delete nothing either.
GdiObjectManager::~GdiObjectManager() {
  releaseAll();
  letGo(pens_);
  letGo(fonts_);
  letGo(brushes_);
}

HFONT GdiObjectManager::createFont(const LOGFONTW* logFont) {
  VRQ_TRACE_FUNCTION();
  if (HFONT shared = findShared(fonts_, *logFont)) return shared;
  HFONT font = CreateFontIndirectW(logFont);
  if (font == NULL) {
    VRQ_THROW_INFO(SkinningException("Unable to create font"), " creating font failed for: " << faceName(*logFont));
  }
  add(fonts_, font);
  return font;
}

HPEN GdiObjectManager::createPen(const LOGPEN* logPen) {
  VRQ_TRACE_FUNCTION();
  if (HPEN shared = findShared(pens_, *logPen)) return shared;
  HPEN pen = CreatePenIndirect(logPen);
  if (pen == NULL) {
    VRQ_THROW_INFO(SkinningException("Unable to create pen"), "failed to create pen for pen color: "
                                                                  << logPen->lopnColor
                                                                  << " ,pen style: " << logPen->lopnStyle);
  }
  add(pens_, pen);
  return pen;
}

HPEN GdiObjectManager::createPen(int style, int width, COLORREF color) {
  const LOGPEN logPen{static_cast<UINT>(style), POINT{width, 0}, color};
  return createPen(&logPen);
}

HBRUSH GdiObjectManager::createBrush(const LOGBRUSH* logBrush) {
  VRQ_TRACE_FUNCTION();
  if (HBRUSH shared = findShared(brushes_, *logBrush)) return shared;
  HBRUSH brush = CreateBrushIndirect(logBrush);
  if (brush == NULL) {
    VRQ_THROW_INFO(SkinningException("Unable to create brush"),
                   "Failed to create brush with color:" << logBrush->lbColor << " ,style: " << logBrush->lbStyle
                                                         << "and hatch: " << logBrush->lbHatch);
  }
  add(brushes_, brush);
  return brush;
}

HBRUSH GdiObjectManager::createBrush(COLORREF color) {
  const LOGBRUSH logBrush{BS_SOLID, color, 0};
  return createBrush(&logBrush);
}

void GdiObjectManager::release(HGDIOBJ object) {
  VRQ_TRACE_FUNCTION();
  if (object == NULL) return;
  // Pooled objects are found by handle (handles are never reused); only
  // others need their type, for the report.
  if (giveBack(fonts_, object) || giveBack(brushes_, object) || giveBack(pens_, object)) return;
  switch (GetObjectType(object)) {
    case OBJ_PEN:
    case OBJ_BRUSH:
    case OBJ_FONT:
      VRQ_TRACE_ERROR("GdiObjectManager: This HGDIOBJ was not found in the cache.");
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
  return sameRecord(pooled, logPen);
}

bool GdiObjectManager::compareObject(HFONT font, const LOGFONTW& logFont) {
  LOGFONTW pooled{};
  if (GetObjectW(font, sizeof(pooled), &pooled) != static_cast<int>(sizeof(pooled))) {
    VRQ_TRACE_ERROR("GdiObjectManager: Error retrieve font's LOGFONT.");
    return false;
  }
  return sameRecord(pooled, logFont);
}

bool GdiObjectManager::compareObject(HBRUSH brush, const LOGBRUSH& logBrush) {
  LOGBRUSH pooled{};
  if (GetObjectW(brush, sizeof(pooled), &pooled) != static_cast<int>(sizeof(pooled))) {
    VRQ_TRACE_ERROR("GdiObjectManager: Error retrieve brush's LOGBRUSH.");
    return false;
  }
  return sameRecord(pooled, logBrush);
}

}  // namespace Skin
}  // namespace VRQ
