// Drawing the list view: rows drawn by the parent (owner draw), by the
// list with the parent's custom-draw answers, or plainly.

#include <algorithm>

#include <gdi/VisualStyle.h>

#include "ControlSupport.h"
#include "ListView.h"

namespace controls {
namespace detail {

namespace {

// Pixels left free on each side of the text in a cell.
const int kTextMargin = 4;

}  // namespace

// Without the focus, selected rows lose their band unless the list has LVS_SHOWSELALWAYS.
bool ListView::showsSelection() const { return focused_ || (style_ & LVS_SHOWSELALWAYS); }

// Fills in the parts of cd that every stage shares and returns the parent's CDRF_ answer. The
// colours are not touched here: a caller that wants them answered sets clrText and clrTextBk
// before the call and reads them back after it.
LRESULT ListView::customDraw(NMLVCUSTOMDRAW& cd, DWORD stage, HDC dc, const RECT& rect, int item, int subItem) {
  cd.nmcd.dwDrawStage = stage;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = rect;
  cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
  const UINT state = stateOf(item);
  cd.nmcd.uItemState = ((state & LVIS_SELECTED) ? CDIS_SELECTED : 0) |
                       (focused_ && item == caretItem() ? CDIS_FOCUS : 0) |
                       (IsWindowEnabled(hwnd_) ? 0 : CDIS_DISABLED);
  cd.nmcd.lItemlParam = paramOf(item);
  cd.iSubItem = subItem;
  return notifyParent(hwnd_, NM_CUSTOMDRAW, cd.nmcd.hdr);
}

void ListView::paint(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const RECT area = clientArea();
  SelectedFont font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  NMLVCUSTOMDRAW cd{};
  // The answer decides what follows: whether anything is drawn here, whether paintRow asks about
  // each row, and whether the post-paint stage is sent. With owner draw it stays 0, so no
  // custom-draw stage is sent at all.
  const DWORD pre = ownerDraw() ? 0 : static_cast<DWORD>(customDraw(cd, CDDS_PREPAINT, dc, client, 0, 0));
  if (pre & CDRF_SKIPDEFAULT) return;
  fillSolid(dc, area, background_);
  if (count() > 0) {
    for (int i = std::max(0, firstVisible()); i <= lastVisible(); ++i) {
      if (ownerDraw())
        drawOwnerRow(dc, i);
      else
        paintRow(dc, i, pre);
    }
  }
  if (pre & CDRF_NOTIFYPOSTPAINT) customDraw(cd, CDDS_POSTPAINT, dc, client, 0, 0);
}

void ListView::drawOwnerRow(HDC dc, int item) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_LISTVIEW;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
  dis.itemID = static_cast<UINT>(item);
  dis.itemAction = ODA_DRAWENTIRE;
  const UINT state = stateOf(item);
  dis.itemState = ((state & LVIS_SELECTED) ? ODS_SELECTED : 0) | (focused_ && item == caretItem() ? ODS_FOCUS : 0) |
                  (IsWindowEnabled(hwnd_) ? 0 : ODS_DISABLED);
  dis.hwndItem = hwnd_;
  dis.hDC = dc;
  itemRect(item, LVIR_BOUNDS, dis.rcItem);
  dis.itemData = static_cast<ULONG_PTR>(paramOf(item));
  // SendMessageW returns only after the parent has drawn, so the structure can live on the stack.
  if (HWND parent = GetParent(hwnd_)) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void ListView::paintRow(HDC dc, int item, DWORD prePaintAnswer) {
  RECT bounds{};
  itemRect(item, LVIR_BOUNDS, bounds);
  const UINT state = stateOf(item);
  // A drop target gets the band even when the selection is hidden for want of focus.
  const bool band = ((state & LVIS_SELECTED) && showsSelection()) || (state & LVIS_DROPHILITED);
  COLORREF text = text_;
  // CLR_NONE becomes the list's own background, which drawCell recognises and does not fill again.
  COLORREF back = textBackground_ == CLR_NONE ? background_ : textBackground_;
  NMLVCUSTOMDRAW cd{};
  DWORD itemAnswer = 0;
  // The parent may select fonts or change colours in the DC while answering. Each way out of this
  // method restores it, so one row's changes do not reach the next.
  const int saved = SaveDC(dc);
  if (prePaintAnswer & CDRF_NOTIFYITEMDRAW) {
    cd.clrText = text;
    cd.clrTextBk = back;
    itemAnswer = static_cast<DWORD>(customDraw(cd, CDDS_ITEMPREPAINT, dc, bounds, item, 0));
    if (itemAnswer & CDRF_SKIPDEFAULT) {
      RestoreDC(dc, saved);
      return;
    }
    text = cd.clrText;
    back = cd.clrTextBk;
  }
  if (report()) {
    for (int column : columnOrder()) {
      RECT cell{};
      int left = 0, right = 0;
      columnSpan(column, left, right);
      cell = RECT{left, bounds.top, right, bounds.bottom};
      // A column of no width is neither drawn nor offered to the parent.
      if (cell.right <= cell.left) continue;
      COLORREF cellText = text, cellBack = back;
      if (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) {
        // Each cell starts again from the row's colours, so an answer for one cell does not colour
        // its neighbours.
        cd.clrText = text;
        cd.clrTextBk = back;
        const LRESULT answer =
            customDraw(cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM, dc, cell, item, subItems_[static_cast<size_t>(column)]);
        if (answer & CDRF_SKIPDEFAULT) continue;
        cellText = cd.clrText;
        cellBack = cd.clrTextBk;
      }
      // Without full-row selection the band covers column 0 alone.
      drawCell(dc, item, column, cell, cellText, cellBack, band && (fullRow() || column == 0));
    }
    if (exStyle_ & LVS_EX_GRIDLINES) {
      HBRUSH lines = GetSysColorBrush(COLOR_BTNFACE);
      // The lines take the last pixel inside the row and column: a row from 20 to 37 has its line
      // at y 36. They are drawn after the cells, whose fills would cover them.
      RECT bottom{bounds.left, bounds.bottom - 1, bounds.right, bounds.bottom};
      FillRect(dc, &bottom, lines);
      for (int column : columnOrder()) {
        int left = 0, right = 0;
        columnSpan(column, left, right);
        RECT edge{right - 1, bounds.top, right, bounds.bottom};
        FillRect(dc, &edge, lines);
      }
    }
  } else {
    drawCell(dc, item, 0, bounds, text, back, band);
  }
  if (focused_ && item == caretItem()) {
    RECT focus{};
    itemRect(item, LVIR_SELECTBOUNDS, focus);
    if (band)
      gdi::drawFocusOnHighlight(dc, focus);
    else
      DrawFocusRect(dc, &focus);
  }
  if (itemAnswer & CDRF_NOTIFYPOSTPAINT) customDraw(cd, CDDS_ITEMPOSTPAINT, dc, bounds, item, 0);
  RestoreDC(dc, saved);
}

void ListView::drawCell(HDC dc, int item, int column, const RECT& cell, COLORREF text, COLORREF back,
                        bool selectedBand) {
  RECT r = cell;
  if (column == 0) {
    RECT icon{}, label{};
    iconAndLabel(item, icon, label);
    // The icon is drawn even when the row has a band, since the fill below starts at the label.
    if (images_[LVSIL_SMALL] && icon.right > icon.left) {
      const int image = imageOf(item);
      if (image >= 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images_[LVSIL_SMALL], &cx, &cy);
        // Centred by height: an icon 16 high in a box from 20 to 37 starts at (20 + 37 - 16) / 2 =
        // 20.
        ImageList_Draw(images_[LVSIL_SMALL], image, dc, icon.left, (icon.top + icon.bottom - cy) / 2, ILD_NORMAL);
      }
    }
    r.left = std::max(r.left, label.left);
  }
  // The band overrides the colours the parent answered, and is grey rather than highlighted while
  // the list lacks the focus.
  if (selectedBand) {
    fillSolid(dc, r, GetSysColor(focused_ ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    text = GetSysColor(focused_ ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  } else if (back != CLR_NONE && back != CLR_DEFAULT && back != background_) {
    fillSolid(dc, r, back);
  }
  // Comes after the band so that a disabled list has grey text on selected rows too.
  if (!IsWindowEnabled(hwnd_)) text = GetSysColor(COLOR_GRAYTEXT);
  UINT align = DT_LEFT;
  if (column > 0 && report()) {
    LVCOLUMNW col{};
    col.mask = LVCF_FMT;
    getColumn(column, col);
    if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) align = DT_RIGHT;
    if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) align = DT_CENTER;
  }
  const std::wstring words = textOf(item, report() ? subItems_[static_cast<size_t>(column)] : 0);
  RECT place{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
  // A parent may answer CLR_DEFAULT, which is no real colour, so the list's text colour stands in.
  SetTextColor(dc, text == CLR_DEFAULT ? text_ : text);
  DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &place,
            align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

}  // namespace detail
}  // namespace controls
