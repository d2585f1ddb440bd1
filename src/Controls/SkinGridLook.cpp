// The grid's skin side: its properties, and the owner drawing of its rows,
// each row painted off-screen and copied in one go.

#include <algorithm>
#include <utility>

#include <gdi/VisualStyle.h>

#include "Controls/ChildBounds.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinComponentUtils.h"
#include "Controls/SkinGrid.h"
#include "Controls/SkinPropertyReaders.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"

namespace VRQ {
namespace UI {

namespace {

// Everything but the size is marked as unchanged, so the message sent for a new row height carries
// no move and no change of order.
const UINT kSizeOnlyFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
// DT_NOPREFIX keeps an ampersand in a cell's text as a character instead of underlining the next
// one.
const UINT kTextFormat = DT_SINGLELINE | DT_NOPREFIX;

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// The table is built on the first call and shared by all grids; a name it does not know goes on to
// propertyHandler_. The column lists are only stored here, and doneSkinning builds the columns.
void SkinGrid::setProperty(const std::wstring& name, const std::wstring& value) {
  // The grid lines, all or one way only, each shown at once.
  static const std::pair<const wchar_t*, bool SkinGrid::*> lines[] = {
      {L"showgrid", &SkinGrid::showGrid_},
      {L"showhgridlines", &SkinGrid::showHGridLines_},
      {L"showvgridlines", &SkinGrid::showVGridLines_},
  };
  // Three names share this handler, which finds the flag by name through a member pointer. A new
  // kind of line needs an entry both in the list above and in the table below.
  static const auto gridLines = [](SkinGrid& s, PropertyValue name, PropertyValue value) {
    for (const auto& line : lines) {
      if (name != line.first) continue;
      s.*line.second = readBoolean(value);
      s.repaint();
    }
  };
  static const PropertyTable<SkinGrid> table{
      {L"columndisplayed",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         // The value is read into a local first, so displayed_ is touched only after the reading
         // is done.
         std::vector<int> columns;
         Skin::PropertyMarshaller::unmarshalProperty(value, columns);
         s.displayed_.clear();
         // The skin counts columns from 1, displayed_ from 0: columns 3 and 1 are stored as 2 and
         // 0. The place in displayed_ is the header column, the stored number the logical column.
         for (int column : columns) s.displayed_.push_back(column - 1);
       }},
      {L"columnwidths",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         std::vector<int> widths;
         Skin::PropertyMarshaller::unmarshalProperty(value, widths);
         s.widths_ = widths;
       }},
      {L"columnnames",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         std::vector<std::wstring> titles;
         Skin::PropertyMarshaller::unmarshalProperty(value, titles);
         s.titles_ = titles;
       }},
      {L"columnautoresize",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         // Switching this on resizes the columns at once; switching it off leaves the widths as
         // they are.
         s.columnAutoResize_ = readBoolean(value);
         if (s.columnAutoResize_) s.updateColumnAutoResize();
       }},
      {L"imagelist", [](SkinGrid& s, PropertyValue name,
                        PropertyValue value) { appendImageList(s.imageList_, name, value, ImageTrace::Colon); }},
      {L"itemheight",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         int itemHeight = s.itemHeight_;
         Skin::PropertyMarshaller::unmarshalProperty(value, itemHeight);
         // This must be stored before the message below goes out, because MeasureItem answers from
         // this field.
         s.itemHeight_ = itemHeight;
         // The list view asks for the row height again when its size changes.
         RECT window;
         s.GetWindowRect(&window);
         // The message carries the window's present size, so nothing really moves or grows; it
         // only makes the list view measure its rows again.
         WINDOWPOS position{};
         position.hwnd = s.m_hWnd;
         position.cx = width(window);
         position.cy = height(window);
         position.flags = kSizeOnlyFlags;
         s.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
       }},
      {L"showheader",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         // The style bit means "no header", so showing the header removes it and hiding the header
         // adds it.
         if (readBoolean(value))
           s.ModifyStyle(LVS_NOCOLUMNHEADER, 0, SWP_FRAMECHANGED);
         else
           s.ModifyStyle(0, LVS_NOCOLUMNHEADER, SWP_FRAMECHANGED);
       }},
      {L"showgrid", gridLines},
      {L"showhgridlines", gridLines},
      {L"showvgridlines", gridLines},
      {L"alternatecolor",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         s.alternateColor_ = readColour(value);
         // A separate flag tells that the skin gave a colour, because every colour value, black
         // included, is a valid choice. Resetting clears the flag and may leave the old colour in
         // place.
         s.alternateColorSet_ = true;
         s.repaint();
       }},
      {L"border", [](SkinGrid& s, PropertyValue, PropertyValue value) { s.applyBorder(value); }},
      {L"bgcolor",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         s.bgColor_ = readColour(value);
         s.bgColorSet_ = true;
         s.repaint();
       }},
      {L"gridcolor",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         s.gridColor_ = readColour(value);
         s.gridColorSet_ = true;
         s.repaint();
       }},
      {L"hscroll",
       [](SkinGrid& s, PropertyValue, PropertyValue value) {
         // The list view can bring the bar back when it lays itself out again, so OnNcCalcSize
         // repeats the hiding while this flag is off.
         s.hScroll_ = readBoolean(value);
         if (!s.hScroll_) s.ShowScrollBar(SB_HORZ, FALSE);
       }},
  };
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

// Only the normal and the sunken border exist here, as the absence or presence of the client edge.
// Any other type throws before the window's style is touched.
void SkinGrid::applyBorder(const std::wstring& value) {
  Skin::BorderType border = Skin::BORDER_SUNKEN;
  Skin::PropertyMarshaller::unmarshalProperty(value, border);
  if (border == Skin::BORDER_NORMAL) {
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  } else if (border == Skin::BORDER_SUNKEN) {
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  } else {
    VRQ_THROW_INFO(InvalidPropertyValueException("Border type not supported by component"), "border=" << value);
  }
}

void SkinGrid::resetProperties() {
  // Turning drawing back on would show a grid its window keeps hidden.
  ScopedPaintDisabler noPaint(this, true);
  itemHeight_ = 20;
  ascending_ = true;
  columnAutoResize_ = false;
  displayed_.clear();
  widths_.clear();
  titles_.clear();
  hidden_.clear();
  CHeaderCtrl* header = GetHeaderCtrl();
  // Without a header the number of columns is unknown: the columns stay, and the rest is still
  // reset.
  if (header == nullptr) {
    VRQ_TRACE_ERROR("Could not retrieve header.");
  } else {
    // The columns behind a deleted one move down by one, so deleting index 0 as often as there
    // were columns removes them all.
    for (int count = header->GetItemCount(); count > 0; --count) DeleteColumn(0);
  }
  ModifyStyle(LVS_NOCOLUMNHEADER, 0, SWP_FRAMECHANGED);
  ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  showGrid_ = true;
  showHGridLines_ = true;
  showVGridLines_ = true;
  alternateColorSet_ = false;
  bgColorSet_ = false;
  gridColorSet_ = false;
  imageList_.clear();
  propertyHandler_.resetProperties();
}

void SkinGrid::setBounds(int x, int y, int width, int height) {
  // A size of zero is accepted; a negative one throws before the window is moved.
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinGrid bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

// The column properties may arrive in any order, so the columns are built once, after all of them
// are stored.
void SkinGrid::doneSkinning() { buildColumns(); }

void SkinGrid::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  // An ID of -1 names no row, and the height proposed for it is left alone.
  if (lpMeasureItemStruct->itemID != static_cast<UINT>(-1))
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(itemHeight_);
}

// Gives a cell's rectangle in client coordinates; headerColumn is a place in displayed_, not a
// logical column. Column 0 needs extra work, because the list view answers a request for its
// bounds with the rectangle of the whole row. An empty rectangle is returned when the column order
// cannot be read.
RECT SkinGrid::getCellRect(int row, int headerColumn) {
  RECT cell{0, 0, 0, 0};
  if (headerColumn > 0) {
    GetSubItemRect(row, headerColumn, LVIR_BOUNDS, cell);
    return cell;
  }
  const int count = static_cast<int>(displayed_.size());
  // With a single column the row's rectangle is the cell.
  if (count < 2) {
    GetItemRect(row, &cell, LVIR_BOUNDS);
    return cell;
  }
  // order[i] is the column shown at place i from the left, which differs from i once columns have
  // been moved.
  std::vector<int> order(static_cast<size_t>(count));
  if (!GetColumnOrderArray(order.data(), count)) {
    VRQ_TRACE_ERROR("Could not retrieve order array");
    return RECT{0, 0, 0, 0};
  }
  const auto found = std::find(order.begin(), order.end(), 0);
  if (found == order.end()) {
    VRQ_TRACE_ERROR("Error when looking for subitem 0 (the item) in the order array");
    return RECT{0, 0, 0, 0};
  }
  GetItemRect(row, &cell, LVIR_BOUNDS);
  RECT neighbour;
  // The cell lies between its neighbours on screen. With order 1, 0, 2 and widths of 100, 50 and
  // 80 from the left, the row spans 0 to 230; column 1 ends at 100 and column 2 starts at 150, so
  // column 0 is 100 to 150. At either end of the row there is no neighbour, and the row's own edge
  // stays.
  if (found != order.begin() && GetSubItemRect(row, *(found - 1), LVIR_BOUNDS, neighbour)) cell.left = neighbour.right;
  if (found + 1 != order.end() && GetSubItemRect(row, *(found + 1), LVIR_BOUNDS, neighbour))
    cell.right = neighbour.left;
  return cell;
}

void SkinGrid::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const int row = static_cast<int>(lpDrawItemStruct->itemID);
  // An item ID of -1 becomes negative in the cast and is dropped here with rows that items_ does
  // not hold.
  if (row < 0 || row >= static_cast<int>(items_.size())) return;
  CDC* target = CDC::FromHandle(lpDrawItemStruct->hDC);
  const RECT rowRect = lpDrawItemStruct->rcItem;
  CDC memory;
  if (!memory.CreateCompatibleDC(target)) {
    VRQ_TRACE_ERROR("Could not create memory DC.");
    return;
  }
  // The bitmap below is destroyed before the memory context, so it has to be out of the context by
  // then; the early returns rely on this saved state for that.
  const int saved = memory.SaveDC();
  CBitmap bitmap;
  // A row without width or height still asks for one pixel, since a size of zero would yield a
  // monochrome bitmap.
  if (!bitmap.CreateCompatibleBitmap(target, std::max(1, width(rowRect)), std::max(1, height(rowRect)))) {
    VRQ_TRACE_ERROR("Could not create memory bitmap");
    memory.RestoreDC(saved);
    return;
  }
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  if (oldBitmap == nullptr) {
    VRQ_TRACE_ERROR("Could not select memory bitmap");
    memory.RestoreDC(saved);
    return;
  }

  Skin::ManagedPen gridPen(PS_SOLID, 0, gridColorSet_ ? gridColor_ : ::GetSysColor(COLOR_ACTIVEBORDER));
  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  COLORREF background;
  COLORREF text;
  if (selected) {
    background = ::GetSysColor(COLOR_HIGHLIGHT);
    text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    // Odd rows, counted from 0, take the alternate colour if one is set: rows 1, 3 and 5. The
    // others, or all rows without it, take the skin's background, and failing that the system's
    // window colour.
    background = alternateColorSet_ && (row % 2) == 1 ? alternateColor_
                 : bgColorSet_                        ? bgColor_
                                                      : ::GetSysColor(COLOR_WINDOW);
    text = ::GetSysColor(COLOR_WINDOWTEXT);
  }
  // This comes after the choice above so that a disabled grid greys the selected row's text too. A
  // cell's own colour still wins in a row that is not selected.
  if (!IsWindowEnabled()) text = ::GetSysColor(COLOR_GRAYTEXT);
  const COLORREF oldText = memory.SetTextColor(text);
  const int oldMode = memory.SetBkMode(TRANSPARENT);

  Item* item = items_[static_cast<size_t>(row)];
  const int shown = static_cast<int>(displayed_.size());
  for (int d = 0; d < shown; ++d) {
    // d counts header columns, and displayed_ turns it into the logical column: with displayed_
    // holding 2 and 0, header column 0 shows sub-item 2.
    SubItem* subItem = item->getSubItem(static_cast<unsigned int>(displayed_[static_cast<size_t>(d)]));
    const RECT cell = getCellRect(row, d);
    // The bitmap starts at the row's left edge, so the cell is shifted by it. With the row
    // scrolled to -30, a cell from 70 to 120 is drawn at 100 to 150.
    const RECT r{cell.left - rowRect.left, 0, cell.right - rowRect.left, height(cell)};
    if (allowSubComponents_ && subItem->getSubComponentCount() > 0) {
      // Child windows fill this cell, so it is cut out of the target and the final copy does not
      // paint over them. Its last pixel column and row stay in, because the grid lines run there:
      // of a cell 50 wide and 20 high, x = 49 and y = 19 are still copied.
      target->ExcludeClipRect(cell.left, cell.top, cell.right - 1, cell.bottom - 1);
    } else {
      memory.FillSolidRect(&r, background);
      RECT image{0, 0, 0, 0};
      if (!subItem->text().empty()) drawSubItem(&memory, subItem, r, image, subItem->text(), selected, text);
      const int index = subItem->getImageIndex();
      // An index outside the list, such as -1, means a cell without a picture.
      if (index >= 0 && index < static_cast<int>(imageList_.size())) {
        ManagedImage& picture = imageList_[static_cast<size_t>(index)];
        picture.draw(&memory, &r, background, 0, subItem->getImageAlignment());
        const SIZE size = picture.getSize();
        if (size.cy != 0) {
          // The picture's place is worked out, one pixel wider than the picture and no larger than
          // the cell, to keep the description clear of it: a 16 by 16 picture takes 17 by 16.
          image = RECT{0, 0, std::min(width(r), static_cast<int>(size.cx) + 1),
                       std::min(height(r), static_cast<int>(size.cy))};
          alignRect(image, r, subItem->getImageAlignment());
        }
      }
      // The description stands in for a missing text. It is drawn after the picture because it
      // needs the picture's width.
      if (subItem->text().empty() && !subItem->getImageDescription().empty())
        drawSubItem(&memory, subItem, r, image, subItem->getImageDescription(), selected, text);
    }
    // showGrid_ is the main switch; the other two choose the directions and have no effect without
    // it.
    if (showGrid_ && (showHGridLines_ || showVGridLines_)) {
      CPen* oldPen = memory.SelectObject(&gridPen);
      if (oldPen == nullptr) {
        VRQ_TRACE_ERROR("Could not select grid pen into memory dc");
        continue;
      }
      const CPoint oldPosition = memory.MoveTo(r.left, r.bottom - 1);
      if (showHGridLines_) memory.LineTo(showVGridLines_ ? r.right - 2 : r.right - 1, r.bottom - 1);
      if (showVGridLines_) {
        memory.MoveTo(r.right - 1, showHGridLines_ ? r.bottom - 1 : r.bottom);
        // LineTo leaves out its end point, so the line must aim at -1 to colour the topmost pixel.
        memory.LineTo(r.right - 1, -1);
      }
      memory.MoveTo(oldPosition);
      memory.SelectObject(oldPen);
    }
  }
  memory.SetBkMode(oldMode);
  memory.SetTextColor(oldText);
  // The focus frame goes on after the cells, which would otherwise cover it, and only while the
  // grid itself has the keyboard focus.
  if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0 && ::GetFocus() == m_hWnd) {
    const RECT whole{0, 0, width(rowRect), height(rowRect)};
    if (selected)
      gdi::drawFocusOnHighlight(memory.m_hDC, whole);
    else
      memory.DrawFocusRect(&whole);
  }
  target->BitBlt(rowRect.left, rowRect.top, width(rowRect), height(rowRect), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldBitmap);
  memory.RestoreDC(saved);
}

// Draws one text into its cell, beside the picture if there is one. Of `image` only the width
// counts; an empty rectangle means that no picture needs room.
void SkinGrid::drawSubItem(CDC* dc, SubItem* subItem, const RECT& cell, const RECT& image, const std::wstring& text,
                           bool selected, COLORREF rowTextColour) {
  RECT area = cell;
  const int horizontal = subItem->getImageAlignment().second;
  // Here 0 keeps room on the left and 1 on the right; any other alignment leaves the text the
  // whole cell. A picture rectangle 17 wide takes 18 pixels.
  if (horizontal == 0) area.left += width(image) + 1;
  if (horizontal == 1) area.right -= width(image) + 1;
  if (text.empty()) return;
  // A cell without a colour of its own takes the row's, never the colour
  // the cell before it set on the shared context.
  const COLORREF own = subItem->getTextColor();
  // A colour of -1 means that the cell has none of its own. In a selected row the own colour is
  // passed over, so that the text fits the highlight.
  dc->SetTextColor(own != static_cast<COLORREF>(-1) && !selected ? own : rowTextColour);
  CFont* font = subItem->getFont();
  if (font == nullptr) font = GetFont();
  // The bold copy must live until the old font is selected back at the end, so it is declared
  // outside the block that makes it. If it cannot be made, the text appears in the plain font.
  CFont bold;
  if (subItem->isBold() && font != nullptr) {
    LOGFONTW description{};
    if (font->GetLogFont(&description) != 0) {
      description.lfWeight = FW_BOLD;
      if (bold.CreateFontIndirect(&description)) font = &bold;
    }
  }
  CFont* oldFont = font != nullptr ? dc->SelectObject(font) : nullptr;
  RECT measured = area;
  // This call draws nothing: it only shrinks or widens `measured` to the text, so that the text
  // can be aligned as a block.
  dc->DrawText(text.c_str(), static_cast<int>(text.size()), &measured, kTextFormat | DT_CALCRECT);
  alignRect(measured, area, subItem->getTextAlignment());
  // A text that runs past the area is held at its right edge, which makes the second DrawText
  // shorten it with dots: one reaching to 140 in an area ending at 100 ends at 100.
  measured.right = std::min(measured.right, area.right);
  dc->DrawText(text.c_str(), static_cast<int>(text.size()), &measured, kTextFormat | DT_WORD_ELLIPSIS);
  if (oldFont != nullptr) dc->SelectObject(oldFont);
}

// Erases only what no row covers, because DrawItem paints the rows whole and erasing under them
// would flicker. TRUE tells Windows that nothing is left to erase.
BOOL SkinGrid::OnEraseBkgnd(CDC* pDC) {
  const COLORREF colour = getBackgroundColor();
  RECT client;
  GetClientRect(&client);
  const int count = GetItemCount();
  if (count == 0) {
    pDC->FillSolidRect(&client, colour);
    return TRUE;
  }
  CHeaderCtrl* header = GetHeaderCtrl();
  int headerBottom = 0;
  // The header lies inside the client area, so the strips start below it; a header that is not
  // shown takes no height.
  if (header != nullptr && (GetStyle() & LVS_NOCOLUMNHEADER) == 0 && header->IsWindowVisible()) {
    RECT headerRect;
    header->GetWindowRect(&headerRect);
    headerBottom = height(headerRect);
  }
  RECT last;
  if (GetItemRect(count - 1, &last, LVIR_BOUNDS)) {
    if (last.bottom < client.bottom) {
      const RECT below{client.left, last.bottom, client.right, client.bottom};
      pDC->FillSolidRect(&below, colour);
    }
    // This strip runs down to the bottom and may overlap the one below the rows, which has the
    // same colour.
    if (last.right < client.right) {
      const RECT right{last.right, headerBottom, client.right, client.bottom};
      pDC->FillSolidRect(&right, colour);
    }
  }
  const int top = GetTopIndex();
  RECT first;
  // Covers a gap between the header and the first visible row.
  if (header != nullptr && top >= 0 && GetItemRect(top, &first, LVIR_BOUNDS) && first.top > headerBottom) {
    const RECT gap{client.left, headerBottom, client.right, first.top};
    pDC->FillSolidRect(&gap, colour);
  }
  return TRUE;
}

void SkinGrid::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
  if (!hScroll_) ShowScrollBar(SB_HORZ, FALSE);
  // The default handling must still run, since it works out the client area.
  Default();
}

void SkinGrid::OnSetFocus(CWnd*) {
  // The focus frame depends on who has the focus, so the rows are drawn again, without erasing;
  // OnKillFocus does the same to remove it.
  InvalidateRect(nullptr, FALSE);
  Default();
}

void SkinGrid::OnKillFocus(CWnd*) {
  InvalidateRect(nullptr, FALSE);
  Default();
}

SIZE SkinGrid::getImageSize(int index) {
  // An index without a picture gives an empty size, not an error.
  if (index < 0 || index >= static_cast<int>(imageList_.size())) return SIZE{0, 0};
  return imageList_[static_cast<size_t>(index)].getSize();
}

}  // namespace UI
}  // namespace VRQ
