#include "Controls/FOListGroup.h"

#include <afxwin.h>

#include <cstdlib>

#include "Misc/DbgMsg.h"
#include "Controls/FrameHitRect.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

namespace {
const char* const kKind = " property value for a Friends Online Group Item";
std::string badProperty(const char* property) { return std::string("Invalid ") + property + kKind; }
}  // namespace

FOListGroup::FOListGroup() : buttonRect_{0, 0, 0, 0} { resetProperties(); }

FOListGroup::~FOListGroup() = default;

void FOListGroup::resetProperties() {
  for (ManagedImage& image : collapseImages_) image.unload();
  textRect_ = {0, 0, -12, -1};
  collapseRect_ = {-10, 3, -2, -4};
  showLine_ = true;
  drawDefaultButton_ = true;
  ownFont_.given = false;
  lineColor_ = GetSysColor(COLOR_BTNSHADOW);
  textColor_ = GetSysColor(COLOR_WINDOWTEXT);
  highlightColor_ = GetSysColor(COLOR_HIGHLIGHT);
  unfocusHighlightColor_ = GetSysColor(COLOR_BTNFACE);
  loadProperties();
}

void FOListGroup::loadProperties() {
  const RowPropertyReader set(L"folistheaderproperties");
  if (!set.found()) return;
  set.rect(L"textrect", textRect_, badProperty("textRect"));
  set.rect(L"collapserect", collapseRect_, badProperty("collapseRect"));
  set.boolean(L"showline", showLine_, badProperty("showLine"));
  set.colour(L"linecolor", lineColor_, badProperty("lineColor"));
  set.colour(L"textcolor", textColor_, badProperty("textColor"));
  ownFont_.read(set, badProperty("font"));
  if (set.images(L"collapseimages", collapseImages_, 2,
                 {badProperty("collapseimages"), "Could not load collapseimages for a Friends Online Group Item", "", ""}) ==
      RowPropertyReader::IMAGES_LOADED)
    drawDefaultButton_ = false;
  set.colour(L"highlightcolor", highlightColor_, badProperty("highlightcolor"));
  set.colour(L"unfocushighlightcolor", unfocusHighlightColor_, badProperty("unfocushighlightcolor"));
}

void FOListGroup::setLookInfo(const LookInfo& info) {
  lookInfo_ = info;
  lookInfo_.font.lfWeight = FW_BOLD;
  notifyChanged();
}

int FOListGroup::getItemHeight() { return std::abs(static_cast<int>(fontInUse().lfHeight)) + 8; }

void FOListGroup::onLButtonUp(const POINT& pressed, const POINT& released) {
  if (!PtInRect(&buttonRect_, pressed) || !PtInRect(&buttonRect_, released)) return;
  collapsed_ = !collapsed_;
  notifyChanged();
}

void FOListGroup::paintItem(const PaintContext& context) {
  CDC& dc = *context.dc;
  const int h = getItemHeight();
  const RECT row = {0, context.top, context.width, context.top + h};
  const RECT local = {0, 0, context.width, h};
  resolveRelativeRect(buttonRect_, local, collapseRect_);
  {
    ScopedRowFont font(dc, fontInUse());
    RECT text;
    resolveRelativeRect(text, row, textRect_);
    const COLORREF oldText = dc.SetTextColor(textColor_);
    int noColumns = 0;
    paintRowTexts(dc, text, context.flags, highlightColor_, unfocusHighlightColor_, text_, false, noColumns, text_,
                  text_);
    dc.SetTextColor(oldText);
  }
  RECT button;
  resolveRelativeRect(button, row, collapseRect_);
  drawCollapseButton(dc, button, collapsed_, drawDefaultButton_, collapseImages_);
  if (showLine_) {
    const COLORREF background = dc.GetBkColor();
    dc.FillSolidRect(row.left, row.bottom - 1, row.right - row.left, 1, lineColor_);
    dc.SetBkColor(background);
  }
}

}  // namespace UI
}  // namespace VRQ
