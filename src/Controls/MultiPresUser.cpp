/*
 * Builds a contact row's text from name, status and collapse state, paints the row and handles
 * clicks on its collapse button. Changes to the texts, the collapse state or the button's
 * visibility go through updateText, because each can add or remove the status in parentheses.
 * Painting also records where the button lies, and the click methods test against that record, so
 * they follow the last paint.
 */
#include "Controls/MultiPresUser.h"

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Controls/FrameHitRect.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

namespace {
std::string invalidProperty(const char* property) {
  return std::string("MultiPresUser::loadProperties(): invalid ") + property + " property value";
}

RowPropertyReader::ImageLines pairLines(const char* property, const char* missing) {
  return {invalidProperty(property), std::string("MultiPresUser::loadProperties(): ") + missing, "", ""};
}
}  // namespace

MultiPresUser::MultiPresUser(CWnd*)
    : MultiPresItem(L"multipresuserproperties"),
      collapseButtonRect_{0, 0, 0, 0},
      collapseRect_{},
      drawnCollapseButton_(true),
      collapseButtonVisible_(false),
      textRect_{},
      highlightColor_(0),
      unfocusedHighlightColor_(0),
      itemHeight_(0),
      headRect_{},
      headIconToggle_(false) {
  resetProperties();
}

MultiPresUser::~MultiPresUser() = default;

// Only the look starts over: the texts, the collapse state, the button's visibility and the head
// icon toggle are kept.
void MultiPresUser::resetProperties() {
  MultiPresItem::resetProperties();
  collapseRect_ = {-10, 3, -2, -4};
  drawnCollapseButton_ = true;
  for (ManagedImage& image : collapseImages_) image.unload();
  ownFont_.reset();
  itemHeight_ = fontRowHeight(ownFont_.font);
  textRect_ = {0, 0, -12, -1};
  highlightColor_ = GetSysColor(COLOR_HIGHLIGHT);
  unfocusedHighlightColor_ = GetSysColor(COLOR_BTNFACE);
  for (ManagedImage& icon : headIcons_) icon.unload();
  headRect_ = {18, 2, 34, -3};
  loadProperties();
}

void MultiPresUser::loadProperties() {
  const RowPropertyReader set(L"multipresuserproperties");
  if (!set.found()) {
    VRQ_TRACE_ERROR("MultiPresUser::loadProperties(): unable to load property set multipresuserproperties");
    return;
  }
  set.rect(L"textrect", textRect_, invalidProperty("textRect"));
  set.rect(L"collapserect", collapseRect_, invalidProperty("collapseRect"));
  ownFont_.read(set, invalidProperty("font"));
  // Images replace the drawn button only when the set reports them loaded; otherwise the flag
  // keeps the true that the reset gave it.
  if (set.images(L"collapseimages", collapseImages_, 2, pairLines("collapseimages", "could not load collapseimages")) ==
      RowPropertyReader::IMAGES_LOADED)
    drawnCollapseButton_ = false;
  set.colour(L"highlightcolor", highlightColor_, invalidProperty("highlightcolor"));
  set.colour(L"unfocushighlightcolor", unfocusedHighlightColor_, invalidProperty("unfocushighlightcolor"));
  set.integer(L"itemheight", itemHeight_);
  set.integer(L"firstcolumnwidthinpercent", firstColumnWidthPercent_);
  set.rect(L"headrect", headRect_, invalidProperty("headRect"));
  set.images(L"headicons", headIcons_, 2, pairLines("headicons", "could not load head icons"));
}

void MultiPresUser::setUserText(std::wstring name, std::wstring status) {
  userName_ = std::move(name);
  statusText_ = std::move(status);
  updateText();
  notifyChanged();
}

void MultiPresUser::updateText() {
  std::wstring text = userName_;
  // With the name Desk and the status Away, a collapsed row or one without a button reads "Desk
  // (Away)"; an expanded row with a button reads "Desk".
  if (!statusText_.empty() && (collapsed_ || !collapseButtonVisible_)) text += L" (" + statusText_ + L")";
  text_ = std::move(text);
}

void MultiPresUser::setCollapsed(bool collapsed) {
  collapsed_ = collapsed;
  updateText();
  notifyChanged();
}

void MultiPresUser::showCollapseButton(bool show) {
  collapseButtonVisible_ = show;
  updateText();
  notifyChanged();
}

void MultiPresUser::toggleHeadIcon(bool toggle) {
  headIconToggle_ = toggle;
  notifyChanged();
}

int MultiPresUser::getItemHeight() { return itemHeight_; }

void MultiPresUser::onLButtonUp(const POINT& pressed, const POINT& released) {
  // Both points must lie in the button, so a press that slides off it does not toggle. Before the
  // first paint the rectangle is empty and contains no point.
  if (collapseButtonVisible_ && PtInRect(&collapseButtonRect_, pressed) && PtInRect(&collapseButtonRect_, released))
    setCollapsed(!isCollapsed());
}

bool MultiPresUser::isCollapseButtonClicked(const POINT& point) {
  // A hidden button is no button: the double click belongs to the row.
  return collapseButtonVisible_ && PtInRect(&collapseButtonRect_, point) != FALSE;
}

void MultiPresUser::paintItem(const PaintContext& context) {
  CDC& dc = *context.dc;
  const int h = getItemHeight();
  const RECT row = {0, context.top, context.width, context.top + h};
  const RECT local = {0, 0, context.width, h};
  // The stored rectangle is relative to the row, for the click methods, while the drawn one below
  // starts from context.top: for a row 20 high at 100, one is resolved within 0 to 20 and the
  // other within 100 to 120. It is stored for a hidden button too, which is why the click methods
  // also check visibility.
  resolveRelativeRect(collapseButtonRect_, local, collapseRect_);
  {
    ScopedRowFont font(dc, ownFont_.orTreeFont(lookInfo_.font));
    RECT text;
    resolveRelativeRect(text, row, textRect_);
    const COLORREF oldText = dc.SetTextColor(lookInfo_.textColor);
    paintRowTexts(dc, text, context.flags, highlightColor_, unfocusedHighlightColor_, text_, drawColumns_,
                  firstColumnWidthPercent_, firstColumnText_, secondColumnText_);
    dc.SetTextColor(oldText);
  }
  if (collapseButtonVisible_) {
    RECT button;
    resolveRelativeRect(button, row, collapseRect_);
    drawCollapseButton(dc, button, collapsed_, drawnCollapseButton_, collapseImages_);
  }
  RECT head;
  resolveRelativeRect(head, row, headRect_);
  // The order is reversed: a set toggle takes icon 0, a cleared one icon 1.
  drawCentred(headIcons_[headIconToggle_ ? 0 : 1], dc, head);
  paintStatusIcon(context, row);
}

}  // namespace UI
}  // namespace VRQ
