// How a SkinButton paints: owner-drawn in DrawItem, themed from its
// custom-draw notification, both through drawImageAndText. Every paint is
// composed in one memory bitmap of the item's size and copied once.

#include <commctrl.h>
#include <gdi/VisualStyle.h>

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Controls/ButtonContentLayout.h"
#include "Controls/ButtonLook.h"
#include "Controls/SkinButton.h"
#include "Controls/VisualStyles.h"

namespace VRQ {
namespace UI {

namespace {

// A memory context with a bitmap compatible with `target`, of the size of
// `rect`; the old bitmap goes back when the scope ends.
class MemoryCanvas {
 public:
  // A context or bitmap that could not be made leaves previous_ null, because SelectObject then
  // fails too. One test of ready() before drawing therefore covers all three steps.
  MemoryCanvas(CDC* target, const RECT& rect) {
    dc_.CreateCompatibleDC(target);
    bitmap_.CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top);
    previous_ = dc_.SelectObject(&bitmap_);
  }
  // Members are destroyed in reverse order, the bitmap before its context, and GDI does not delete
  // a bitmap that is still selected. Putting the old one back here, before the members go, lets
  // the new one be freed.
  ~MemoryCanvas() {
    if (previous_) dc_.SelectObject(previous_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  bool ready() const { return previous_ != nullptr; }
  CDC* dc() { return &dc_; }

 private:
  CDC dc_;
  CBitmap bitmap_;
  CBitmap* previous_ = nullptr;
};

// The size comes from the icon's bitmaps, as an HICON has no size call of its own. An icon that
// cannot be read gives 0 by 0. A monochrome icon with a 32 by 64 mask gives 32 by 32.
SIZE iconSize(HICON icon) {
  SIZE size = {0, 0};
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return size;
  BITMAP bm = {};
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bm), &bm)) {
    size = SIZE{bm.bmWidth, bm.bmHeight};
  } else if (info.hbmMask && GetObjectW(info.hbmMask, sizeof(bm), &bm)) {
    // A monochrome icon keeps its picture and its mask one over the other.
    size = SIZE{bm.bmWidth, bm.bmHeight / 2};
  }
  // GetIconInfo makes new bitmaps that belong to the caller. Without these deletes, two GDI
  // handles could leak on a paint of a button with an icon.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

}  // namespace

bool SkinButton::paintsTransparent() const { return ButtonLook::paintsTransparent(transparent_, tracked_, state_); }

bool SkinButton::wearsFlatDisabledFace() {
  return ButtonLook::wearsFlatDisabledFace(gdi::flatLook(), state_, paintsTransparent(), image_.isLoaded());
}

// The three cases are tried in order: transparent, flat disabled, plain colour. drawImageAndText
// may read a pixel of the result to choose a disabled text colour, so this has to run before it on
// the same context.
void SkinButton::paintBackground(CDC* dc, const RECT& rect) {
  if (paintsTransparent()) {
    CWnd* parent = GetParent();
    // The parent is asked as if for a static control, with the memory context and this button's
    // handle, and answers with the brush to use. The brush stays the parent's and is not deleted
    // here.
    HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(parent->SendMessage(
                                WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc->m_hDC), reinterpret_cast<LPARAM>(m_hWnd)))
                          : nullptr;
    if (brush) ::FillRect(dc->m_hDC, &rect, brush);
    return;
  }
  if (wearsFlatDisabledFace()) {
    gdi::drawFlatPushButton(dc->m_hDC, rect, DFCS_INACTIVE, false, false);
    return;
  }
  // FillSolidRect changes the context's background colour as a side effect, so the earlier one is
  // kept and put back.
  const COLORREF previous = dc->GetBkColor();
  dc->FillSolidRect(&rect, getBackgroundColor());
  dc->SetBkColor(previous);
}

// Works from back to front: background, picture and text, border, focus rectangle, then one copy
// to the screen. If the canvas cannot be made, the item is left as it was and an error is traced.
void SkinButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* itemDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const RECT item = lpDrawItemStruct->rcItem;
  MemoryCanvas canvas(itemDC, item);
  if (!canvas.ready()) {
    VRQ_TRACE_ERROR("Could not select bitmap");
    return;
  }
  CDC* dc = canvas.dc();
  paintBackground(dc, item);

  const ButtonLook::ImageChoice choice = ButtonLook::chooseImage(
      state_, checked_, fitImageToButton_, pressedImage_.isLoaded(), hoverImage_.isLoaded(), disabledImage_.isLoaded());
  // choice.slot is an index into this array, which follows the order of STATE_NORMAL to
  // STATE_DISABLED. Reordering either one would show the wrong picture.
  ManagedImage* images[] = {&image_, &hoverImage_, &pressedImage_, &disabledImage_};
  drawImageAndText(dc, images[choice.slot], choice.style, shownText());

  if (border_) {
    RECT edge = item;
    dc->DrawEdge(&edge, ButtonLook::edgeFor(state_, checked_), BF_RECT);
  }
  if (lpDrawItemStruct->itemState & ODS_FOCUS) {
    RECT focus = item;
    InflateRect(&focus, -2, -2);
    dc->DrawFocusRect(&focus);
  }
  itemDC->BitBlt(item.left, item.top, item.right - item.left, item.bottom - item.top, dc, 0, 0, SRCCOPY);
}

// Measures first, lets the layout place both rectangles, then draws. The font, text colour and
// background mode of the context are put back at the end, so that the caller's later drawing is
// not affected and no font stays selected.
void SkinButton::drawImageAndText(CDC* dc, VRQ::IImage* image, int style, const std::wstring& text) {
  ButtonContentLayout layout;
  layout.hasText = !text.empty();
  layout.hasImage = image && image->isLoaded();
  layout.imageAlignment = imageAlignment_;
  layout.textAlignment = textAlignment_;
  layout.imageAnchor = imageAnchor_;
  layout.textRectGiven = textRectGiven_;
  layout.textRect = textRect_;

  const int previousMode = dc->SetBkMode(TRANSPARENT);
  // This comes before WM_GETFONT, so that the font asked for below is the one in force after a
  // pending change.
  propertyHandler_.applyPendingFont();
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ previousFont = font ? dc->SelectObject(font) : nullptr;
  const COLORREF previousTextColor = dc->GetTextColor();

  GetClientRect(&layout.area);
  // The inset look moves the whole area by one pixel to the right and down, so picture and text
  // shift together. The flag is masked out again before image->draw, which gets the shifted
  // rectangle.
  if (style & ButtonLook::Inset) OffsetRect(&layout.area, 1, 1);

  HICON icon = reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON, 0));
  if (layout.hasImage) {
    // A fitted picture takes the size of the whole area; otherwise it keeps its own. The icon's
    // size counts just when no picture is loaded.
    layout.imageSize = fitImageToButton_ ? SIZE{layout.area.right - layout.area.left, layout.area.bottom - layout.area.top}
                                         : image->getSize();
  } else if (icon) {
    layout.imageSize = iconSize(icon);
  }

  SIZE measured = {0, 0};
  const UINT horizontal = layout.horizontalFormat();
  if (layout.hasText) {
    const RECT limits = layout.textLimits();
    RECT calc = limits;
    // DT_CALCRECT draws nothing. With word breaks it keeps the given width and extends the height,
    // but widens the rectangle when a single word is too long, which is how a width above the
    // limit comes about.
    dc->DrawText(text.c_str(), static_cast<int>(text.size()), &calc, DT_CALCRECT | DT_WORDBREAK | horizontal);
    if (HFONT narrow = narrowedFont(dc, font, text, limits.right - limits.left, calc.right - calc.left)) {
      dc->SelectObject(narrow);
      // The first measurement has changed calc, so it starts again from the limits before the text
      // is measured in the narrower font.
      calc = limits;
      dc->DrawText(text.c_str(), static_cast<int>(text.size()), &calc, DT_CALCRECT | DT_WORDBREAK | horizontal);
    }
    measured = SIZE{calc.right - calc.left, calc.bottom - calc.top};
    COLORREF colour;
    if (style & ButtonLook::DisabledLook) {
      // The disabled colour is derived from what lies behind the text. For a transparent button
      // that is known just from the canvas, so the corner pixel of the painted background is read.
      const COLORREF base = paintsTransparent()        ? dc->GetPixel(0, 0)
                            : wearsFlatDisabledFace() ? gdi::stylePalette().disabledFace
                                                      : getBackgroundColor();
      colour = gdi::flatLook() ? ButtonLook::flatDisabledTextColor(base) : ButtonLook::disabledTextColor(base);
    } else {
      colour = state_ == STATE_PRESSED ? pressedTextColor_ : state_ == STATE_HOVER ? hoverTextColor_ : textColor_;
    }
    dc->SetTextColor(colour);
  }

  RECT imageRect, textRect;
  layout.place(measured, imageRect, textRect);

  if (layout.hasImage) {
    // 0xFFFFFFFF stands for no background colour when the button is transparent.
    image->draw(dc, &imageRect, paintsTransparent() ? 0xFFFFFFFF : getBackgroundColor(), style & ~ButtonLook::Inset,
                imageAlignment_);
  }
  if (icon) {
    dc->DrawState(CPoint(imageRect.left, imageRect.top),
                  CSize(imageRect.right - imageRect.left, imageRect.bottom - imageRect.top), icon,
                  DST_ICON | ((style & ButtonLook::DisabledLook) ? DSS_DISABLED : 0));
  }
  if (layout.hasText) {
    dc->DrawText(text.c_str(), static_cast<int>(text.size()), &textRect, DT_WORDBREAK | horizontal);
  }

  dc->SetTextColor(previousTextColor);
  // This also takes the narrowed font out of the context, which narrowedFont needs before it can
  // delete and replace it on a later paint.
  if (previousFont) dc->SelectObject(previousFont);
  dc->SetBkMode(previousMode);
}

// A word wider than the label's room would be cut at the button's edges; the
// font the skin names may be a narrower one than the face that stands in for
// it. Such a label is drawn narrower instead, down to three quarters of the
// font's width; past that it is cut as before.
HFONT SkinButton::narrowedFont(CDC* dc, HFONT font, const std::wstring& text, int room, int width) {
  // Nothing is narrowed when the text fits. Otherwise the font kept from the last paint is reused
  // while font, room and text are unchanged. The returned handle belongs to narrowed_, so the
  // caller must not delete it.
  if (!font || room <= 0 || width <= room) return nullptr;
  if (narrowedFrom_ == font && narrowedRoom_ == room && narrowedText_ == text && narrowed_.GetSafeHandle())
    return narrowed_;
  narrowed_.DeleteObject();
  narrowedFrom_ = font;
  narrowedRoom_ = room;
  narrowedText_ = text;
  LOGFONTW lf{};
  TEXTMETRICW tm{};
  // The metrics are those of the font selected in dc, so the caller must have selected `font`
  // already. They supply the average width when the font description leaves its width at 0.
  if (!GetObjectW(font, sizeof lf, &lf) || !GetTextMetricsW(dc->m_hDC, &tm)) return nullptr;
  const int natural = lf.lfWidth > 0 ? static_cast<int>(lf.lfWidth) : static_cast<int>(tm.tmAveCharWidth);
  // Three quarters, rounded up: a width of 8 gives (24 + 3) / 4 = 6, and 5 gives 18 / 4 = 4.
  const int least = (natural * 3 + 3) / 4;
  // Widths are whole pixels per character, so the first guess is checked
  // and narrowed a step at a time until the text fits.
  for (int w = std::max(least, natural * room / width); w >= least && w > 0; --w) {
    lf.lfWidth = w;
    CFont candidate;
    if (!candidate.CreateFontIndirect(&lf)) return nullptr;
    CFont* previous = dc->SelectObject(&candidate);
    RECT calc = {0, 0, room, 0};
    dc->DrawText(text.c_str(), static_cast<int>(text.size()), &calc, DT_CALCRECT | DT_WORDBREAK);
    dc->SelectObject(previous);
    // The least width is accepted even when the text still does not fit. Detach hands the font
    // over to narrowed_; otherwise candidate would delete it on leaving the loop.
    if (calc.right - calc.left <= room || w == least) {
      narrowed_.Attach(candidate.Detach());
      return narrowed_;
    }
  }
  return nullptr;
}

// False means that nothing reached the screen, so the system can still draw the button. Once the
// theme is open, the paths out of here have to close it.
bool SkinButton::drawXpTheme(NMCUSTOMDRAW* record) {
  if (!VisualStyles::IsAppThemed()) return false;
  HTHEME theme = VisualStyles::OpenThemeData(m_hWnd, L"Button");
  if (!theme) {
    VRQ_TRACE_ERROR("Could not open theme data");
    return false;
  }
  const int themeState = ButtonLook::themeStateFor(record->uItemState, checked_);
  CDC* target = CDC::FromHandle(record->hdc);
  const RECT rect = record->rc;
  MemoryCanvas canvas(target, rect);
  if (!canvas.ready()) {
    VRQ_TRACE_ERROR("Could not select bitmap");
    VisualStyles::CloseThemeData(theme);
    return false;
  }
  CDC* dc = canvas.dc();
  paintBackground(dc, rect);
  VisualStyles::DrawThemeBackground(theme, dc->m_hDC, BP_PUSHBUTTON, themeState, &rect, nullptr);
  // A button with pictures is owner-drawn: only an icon and the text show here.
  ManagedImage none;
  drawImageAndText(dc, &none, themeState == PBS_DISABLED ? ButtonLook::DisabledLook : 0, shownText());
  VisualStyles::CloseThemeData(theme);
  if (record->uItemState & CDIS_FOCUS) {
    RECT focus = rect;
    InflateRect(&focus, -4, -4);
    dc->DrawFocusRect(&focus);
  }
  // The canvas is copied after the focus rectangle is drawn, so the button appears complete in one
  // step.
  target->BitBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dc, 0, 0, SRCCOPY);
  return true;
}

void SkinButton::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  NMCUSTOMDRAW* record = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
  // Skipping the default drawing is asked for just after a successful themed paint; otherwise the
  // system would paint over it.
  if (record->dwDrawStage == CDDS_PREPAINT && drawXpTheme(record)) *pResult = CDRF_SKIPDEFAULT;
}

}  // namespace UI
}  // namespace VRQ
