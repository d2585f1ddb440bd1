#include "Controls/FOListItem.h"

#include <afxwin.h>

#include <cstring>
#include <mutex>

#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Skin/SkinManager.h"
#include "Controls/FrameHitRect.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

namespace {
std::string badItemValue(const char* property) {
  return std::string("Invalid ") + property + " property value for a Friends Online List Item";
}
}  // namespace

FOListItem::FOListItem() : presenceState_(0), drawColumns_(false) {
  resetProperties();
  // Read twice as the row always has; the second pass changes nothing.
  loadProperties();
}

FOListItem::~FOListItem() = default;

bool FOListItem::Look::operator==(const Look& other) const {
  auto same = [](const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  for (int i = 0; i < kPresenceImageCount; ++i)
    if (presenceImages[i] != other.presenceImages[i]) return false;
  return std::memcmp(&ownFont, &other.ownFont, sizeof ownFont) == 0 && same(textRect, other.textRect) &&
         hasOwnFont == other.hasOwnFont && same(presenceRect, other.presenceRect) &&
         !(noUserPicture != other.noUserPicture) && same(userPictureRect, other.userPictureRect) &&
         itemHeight == other.itemHeight && highlightColor == other.highlightColor &&
         unfocusHighlightColor == other.unfocusHighlightColor &&
         firstColumnWidthPercent == other.firstColumnWidthPercent;
}

void FOListItem::share(Look look) {
  // Rows are made one after another with the skin unchanged: the look made
  // last is the one to compare with. Kept to the end of the run, never
  // destroyed, as a row may outlive the statics.
  static std::mutex lock;
  static auto* last = new std::shared_ptr<const Look>();
  std::lock_guard<std::mutex> guard(lock);
  if (!*last || !(**last == look)) *last = std::make_shared<const Look>(std::move(look));
  look_ = *last;
}

void FOListItem::resetProperties() {
  Look look;
  look.ownFont = systemLogFont();
  look.textRect = {20, 0, -31, -1};
  look.presenceRect = {0, 0, -20, -1};
  look.userPictureRect = {-30, 0, -1, -1};
  look.itemHeight = fontRowHeight(look.ownFont);
  look.highlightColor = GetSysColor(COLOR_HIGHLIGHT);
  look.unfocusHighlightColor = GetSysColor(COLOR_BTNFACE);
  readLook(look);
  share(std::move(look));
}

void FOListItem::loadProperties() {
  Look look = *look_;
  readLook(look);
  share(std::move(look));
}

void FOListItem::readLook(Look& look) {
  const RowPropertyReader set(L"folistitemproperties");
  if (!set.found()) return;
  set.rect(L"textrect", look.textRect, badItemValue("textRect"));
  if (set.font(L"font", look.ownFont, badItemValue("font"))) look.hasOwnFont = true;
  set.images(
      L"presenceimages", look.presenceImages, kPresenceImageCount,
      {badItemValue("presenceimages"), "Could not load presence images Friends Online List Item - files not found?", "", ""});
  set.rect(L"presencerect", look.presenceRect, badItemValue("presenceRect"));
  const std::wstring noPicture = set.text(L"nouserpicture");
  if (!noPicture.empty()) {
    try {
      look.noUserPicture.load(Skin::SkinManager::instance().resolveFilePath(noPicture));
    } catch (const UnableToLoadImageException&) {
      VRQ_TRACE_ERROR("Could not locate nouserpicture image for Friends Online List Item");
    }
  }
  set.rect(L"userpicturerect", look.userPictureRect, badItemValue("userPictureRect"));
  set.integer(L"itemheight", look.itemHeight);
  set.integer(L"firstcolumnwidthinpercent", look.firstColumnWidthPercent);
  set.colour(L"highlightcolor", look.highlightColor, badItemValue("highlightcolor"));
  set.colour(L"unfocushighlightcolor", look.unfocusHighlightColor, badItemValue("unfocushighlightcolor"));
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

int FOListItem::getItemHeight() { return look_->itemHeight; }

void FOListItem::paintItem(const PaintContext& context) {
  CDC& dc = *context.dc;
  const RECT row = {context.indent, context.top, context.width, context.top + getItemHeight()};
  const Look& look = *look_;
  if (presenceState_ >= 0 && presenceState_ < kPresenceImageCount) {
    RECT presence;
    resolveRelativeRect(presence, row, look.presenceRect);
    drawCentred(look.presenceImages[presenceState_], dc, presence);
  }
  RECT text;
  resolveRelativeRect(text, row, look.textRect);
  ScopedRowFont font(dc, look.hasOwnFont ? look.ownFont : lookInfo_.font);
  const COLORREF oldText = dc.SetTextColor(lookInfo_.textColor);
  paintRowTexts(dc, text, context.flags, look.highlightColor, look.unfocusHighlightColor, text_, drawColumns_,
                look.firstColumnWidthPercent, firstColumnText_, secondColumnText_);
  dc.SetTextColor(oldText);
}

}  // namespace UI
}  // namespace VRQ
