#include "Controls/TreeRowLook.h"

#include <afxwin.h>

#include <cstdlib>
#include <vector>

#include "ImageEngine/BlendPixel.h"
#include "ImageEngine/ManagedImage.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/ManagedGdiObjects.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinManager.h"
#include "Skin/SkinningException.h"
#include "Controls/SkinPropertyReaders.h"
#include "Controls/SkinUtils.h"

namespace VRQ {
namespace UI {

LOGFONTW systemLogFont() {
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof font, &font);
  return font;
}

int fontRowHeight(const LOGFONTW& font) {
  if (font.lfHeight > 0) return font.lfHeight;
  int height = std::abs(static_cast<int>(font.lfHeight));
  HFONT made = ::CreateFontIndirectW(&font);
  HDC screen = ::GetDC(nullptr);
  if (made != nullptr && screen != nullptr) {
    HGDIOBJ previous = ::SelectObject(screen, made);
    TEXTMETRICW metrics{};
    if (::GetTextMetricsW(screen, &metrics) && metrics.tmHeight > 0) height = metrics.tmHeight;
    ::SelectObject(screen, previous);
  }
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  if (made != nullptr) ::DeleteObject(made);
  return height;
}

RowPropertyReader::RowPropertyReader(const std::wstring& setName) : found_(false) {
  try {
    set_ = Skin::SkinManager::instance().getPropertySet(setName);
    found_ = true;
  } catch (const Skin::SkinningException&) {
    // A skin without this row kind keeps the defaults; the caller says
    // whether that is worth a line.
  }
}

std::wstring RowPropertyReader::text(const wchar_t* name) const {
  return Skin::SkinManager::getPropertySetStr(set_, name);
}

bool RowPropertyReader::present(const wchar_t* name, const std::string& badLine, bool lineWhenEmpty,
                                std::wstring& value) const {
  value = text(name);
  if (!value.empty()) return true;
  if (lineWhenEmpty) VRQ_TRACE_ERROR(badLine);
  return false;
}

bool RowPropertyReader::rect(const wchar_t* name, RECT& field, const std::string& badLine, bool lineWhenEmpty) const {
  std::wstring value;
  if (!present(name, badLine, lineWhenEmpty, value)) return false;
  RECT read = field;
  try {
    Skin::PropertyMarshaller::unmarshalProperty(value, read);
  } catch (const InvalidPropertyValueException&) {
    VRQ_TRACE_ERROR(badLine);
    return false;
  }
  field = read;
  return true;
}

bool RowPropertyReader::colour(const wchar_t* name, COLORREF& field, const std::string& badLine,
                               bool lineWhenEmpty) const {
  std::wstring value;
  if (!present(name, badLine, lineWhenEmpty, value)) return false;
  try {
    field = readColour(value);
  } catch (const InvalidPropertyValueException&) {
    VRQ_TRACE_ERROR(badLine);
    return false;
  }
  return true;
}

bool RowPropertyReader::boolean(const wchar_t* name, bool& field, const std::string& badLine) const {
  const std::wstring value = text(name);
  if (value.empty()) return false;
  try {
    bool read = field;
    Skin::PropertyMarshaller::unmarshalProperty(value, read);
    field = read;
  } catch (const InvalidPropertyValueException&) {
    VRQ_TRACE_ERROR(badLine);
    return false;
  }
  return true;
}

void RowPropertyReader::integer(const wchar_t* name, int& field) const { field = readInteger(text(name), field); }

bool RowPropertyReader::font(const wchar_t* name, LOGFONTW& field, const std::string& badLine,
                             bool lineWhenEmpty) const {
  std::wstring value;
  if (!present(name, badLine, lineWhenEmpty, value)) return false;
  try {
    field = getLogFont(value);
  } catch (const Skin::SkinningException&) {
    // Covers both an unknown description and one without face or size.
    VRQ_TRACE_ERROR(badLine);
    return false;
  }
  return true;
}

RowPropertyReader::ImageResult RowPropertyReader::images(const wchar_t* name, ManagedImage* images,
                                                         std::size_t count) const {
  const std::wstring value = text(name);
  if (value.empty()) return IMAGES_EMPTY;
  std::vector<std::wstring> names;
  try {
    Skin::PropertyMarshaller::unmarshalProperty(value, names);
  } catch (const InvalidPropertyValueException&) {
    return IMAGES_BAD;
  }
  if (names.size() != count) return IMAGES_COUNT;
  for (std::size_t i = 0; i < count; ++i) {
    try {
      images[i].load(Skin::SkinManager::instance().resolveFilePath(names[i]));
    } catch (const UnableToLoadImageException&) {
      return IMAGES_MISSING;
    }
  }
  return IMAGES_LOADED;
}

RowPropertyReader::ImageResult RowPropertyReader::images(const wchar_t* name, ManagedImage* images, std::size_t count,
                                                         const ImageLines& lines) const {
  const ImageResult result = this->images(name, images, count);
  const std::string* line = nullptr;
  switch (result) {
    case IMAGES_BAD:
      line = &lines.bad;
      break;
    case IMAGES_MISSING:
      line = &lines.missing;
      break;
    case IMAGES_COUNT:
      line = &lines.count;
      break;
    case IMAGES_EMPTY:
      line = &lines.empty;
      break;
    case IMAGES_LOADED:
      break;
  }
  if (line != nullptr && !line->empty()) VRQ_TRACE_ERROR(*line);
  return result;
}

COLORREF blendWithBackground(CDC& dc, COLORREF colour) {
  DWORD pixel = dc.GetBkColor();
  blendPixel(&pixel, (colour & 0x00FFFFFFu) | 0x7F000000u);
  return pixel;
}

void paintSelection(CDC& dc, const RECT& area, int flags, COLORREF highlight, COLORREF unfocused, bool followsFocus,
                    bool focusRect) {
  const bool treeFocused = (flags & 2) != 0;
  if ((flags & 1) != 0) {
    const bool focusedLook = treeFocused || !followsFocus;
    const COLORREF frame = focusedLook ? highlight : unfocused;
    const COLORREF fill = focusedLook ? blendWithBackground(dc, highlight) : unfocused;
    const COLORREF background = dc.GetBkColor();
    dc.FillSolidRect(&area, fill);
    // FillSolidRect leaves the fill as the background colour.
    dc.SetBkColor(background);
    Skin::ManagedBrush brush;
    brush.CreateSolidBrush(frame);
    dc.FrameRect(&area, &brush);
  }
  if (focusRect && treeFocused && (flags & 4) != 0) dc.DrawFocusRect(&area);
}

void fitToText(CDC& dc, const std::wstring& text, RECT& area) {
  const CSize extent = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  if (extent.cx + 4 < area.right - area.left) area.right = area.left + extent.cx + 4;
}

void splitColumns(const RECT& area, int& percent, RECT& first, RECT& second) {
  if (percent < 1 || percent > 99) percent = 50;
  const int split = (area.right - area.left) * percent / 100;
  first = {area.left, area.top, area.left + split - 1, area.bottom};
  second = {area.left + split + 1, area.top, area.right, area.bottom};
}

void drawPlusMinus(CDC& dc, const RECT& box, bool collapsed) {
  const COLORREF black = RGB(0, 0, 0);
  const COLORREF background = dc.GetBkColor();
  dc.Draw3dRect(&box, black, black);
  dc.FillSolidRect(box.left + 2, box.top + (box.bottom - box.top) / 2, box.right - box.left - 4, 1, black);
  if (collapsed)
    dc.FillSolidRect(box.left + (box.right - box.left) / 2, box.top + 2, 1, box.bottom - box.top - 4, black);
  dc.SetBkColor(background);
}

void drawCollapseButton(CDC& dc, const RECT& box, bool collapsed, bool drawn, ManagedImage (&images)[2]) {
  if (drawn)
    drawPlusMinus(dc, box, collapsed);
  else
    drawCentred(images[collapsed ? 0 : 1], dc, box);
}

void drawCentred(ManagedImage& image, CDC& dc, const RECT& area) {
  if (image.isLoaded()) image.draw(&dc, &area, static_cast<COLORREF>(-1), 0, AlignmentPair(2, 2));
}

ScopedRowFont::ScopedRowFont(CDC& dc, const LOGFONTW& font) : dc_(dc), font_(new Skin::ManagedFont), old_(nullptr) {
  try {
    font_->CreateFontIndirect(&font);
    old_ = dc_.SelectObject(font_);
  } catch (const Skin::SkinningException&) {
    VRQ_TRACE_ERROR("Unable to create the font of a tree row");
  }
}

ScopedRowFont::~ScopedRowFont() {
  if (old_ != nullptr) dc_.SelectObject(old_);
  delete font_;
}

void drawRowText(CDC& dc, const std::wstring& text, RECT area, UINT format) {
  dc.DrawText(text.c_str(), static_cast<int>(text.size()), &area, format);
}

void paintRowTexts(CDC& dc, RECT area, int flags, COLORREF highlight, COLORREF unfocused, const std::wstring& text,
                   bool columns, int& percent, const std::wstring& first, const std::wstring& second) {
  RECT firstArea, secondArea;
  if (columns)
    splitColumns(area, percent, firstArea, secondArea);
  else
    fitToText(dc, text, area);
  paintSelection(dc, area, flags, highlight, unfocused);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  if (columns) {
    firstArea.left += 2;
    secondArea.right -= 2;
    drawRowText(dc, first, firstArea);
    drawRowText(dc, second, secondArea);
  } else {
    area.left += 2;
    area.right -= 2;
    drawRowText(dc, text, area);
  }
  dc.SetBkMode(oldMode);
}

}  // namespace UI
}  // namespace VRQ
