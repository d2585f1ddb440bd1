#include "Controls/FOListItem.h"

#include <afxwin.h>

#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Skin/SkinManager.h"
#include "Controls/FrameHitRect.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

namespace {
std::string bad(const char* property) {
  return std::string("Invalid ") + property + " property value for a Friends Online List Item";
}
}  // namespace

FOListItem::FOListItem()
    : ownFont_{},
      textRect_{},
      hasOwnFont_(false),
      presenceRect_{},
      userPictureRect_{},
      itemHeight_(0),
      highlightColor_(0),
      unfocusHighlightColor_(0),
      presenceState_(0),
      drawColumns_(false),
      firstColumnWidthPercent_(0) {
  resetProperties();
  // Read twice as the row always has; the second pass changes nothing.
  loadProperties();
}

FOListItem::~FOListItem() = default;

void FOListItem::resetProperties() {
  ownFont_ = systemLogFont();
  textRect_ = {20, 0, -31, -1};
  hasOwnFont_ = false;
  for (ManagedImage& image : presenceImages_) image.unload();
  presenceRect_ = {0, 0, -20, -1};
  userPicture_.unload();
  noUserPicture_.unload();
  userPictureRect_ = {-30, 0, -1, -1};
  itemHeight_ = fontRowHeight(ownFont_);
  highlightColor_ = GetSysColor(COLOR_HIGHLIGHT);
  unfocusHighlightColor_ = GetSysColor(COLOR_BTNFACE);
  firstColumnWidthPercent_ = 0;
  loadProperties();
}

void FOListItem::loadProperties() {
  const RowPropertyReader set(L"folistitemproperties");
  if (!set.found()) return;
  set.rect(L"textrect", textRect_, bad("textRect"));
  if (set.font(L"font", ownFont_, bad("font"))) hasOwnFont_ = true;
  set.images(
      L"presenceimages", presenceImages_, kPresenceImageCount,
      {bad("presenceimages"), "Could not load presence images Friends Online List Item - files not found?", "", ""});
  set.rect(L"presencerect", presenceRect_, bad("presenceRect"));
  const std::wstring noPicture = set.text(L"nouserpicture");
  if (!noPicture.empty()) {
    try {
      noUserPicture_.load(Skin::SkinManager::instance().resolveFilePath(noPicture));
    } catch (const UnableToLoadImageException&) {
      VRQ_TRACE_ERROR("Could not locate nouserpicture image for Friends Online List Item");
    }
  }
  set.rect(L"userpicturerect", userPictureRect_, bad("userPictureRect"));
  set.integer(L"itemheight", itemHeight_);
  set.integer(L"firstcolumnwidthinpercent", firstColumnWidthPercent_);
  set.colour(L"highlightcolor", highlightColor_, bad("highlightcolor"));
  set.colour(L"unfocushighlightcolor", unfocusHighlightColor_, bad("unfocushighlightcolor"));
}

void FOListItem::setPresenceState(int index) {
  presenceState_ = index;
  notifyChanged();
}

void FOListItem::setUserPicture(std::wstring) {}

void FOListItem::clearUserPicture() {}

void FOListItem::setDrawColumns(bool drawColumns) {
  if (drawColumns == drawColumns_) return;
  drawColumns_ = drawColumns;
  notifyChanged();
}

void FOListItem::setFirstColumnText(std::wstring text) {
  firstColumnText_ = std::move(text);
  notifyChanged();
}

void FOListItem::setSecondColumnText(std::wstring text) {
  secondColumnText_ = std::move(text);
  notifyChanged();
}

int FOListItem::getItemHeight() { return itemHeight_; }

void FOListItem::paintItem(const PaintContext& context) {
  CDC& dc = *context.dc;
  const RECT row = {context.indent, context.top, context.width, context.top + getItemHeight()};
  if (presenceState_ >= 0 && presenceState_ < kPresenceImageCount) {
    RECT presence;
    resolveRelativeRect(presence, row, presenceRect_);
    drawCentred(presenceImages_[presenceState_], dc, presence);
  }
  RECT text;
  resolveRelativeRect(text, row, textRect_);
  ScopedRowFont font(dc, hasOwnFont_ ? ownFont_ : lookInfo_.font);
  const COLORREF oldText = dc.SetTextColor(lookInfo_.textColor);
  paintRowTexts(dc, text, context.flags, highlightColor_, unfocusHighlightColor_, text_, drawColumns_,
                firstColumnWidthPercent_, firstColumnText_, secondColumnText_);
  dc.SetTextColor(oldText);
}

}  // namespace UI
}  // namespace VRQ
