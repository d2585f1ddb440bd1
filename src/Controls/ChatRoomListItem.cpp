#include "Controls/ChatRoomListItem.h"

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Controls/FrameHitRect.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

namespace {
// The room list took its look over from the group row, lines included.
std::string bad(const char* property) {
  return std::string("Invalid ") + property + " property value for a Friends Online Group Item";
}
}  // namespace

ChatroomListItem::ChatroomListItem()
    : textRect_{}, iconRect_{}, userCountRect_{}, itemHeight_(0), highlightColor_(0), iconIndex_(0) {
  resetProperties();
}

ChatroomListItem::~ChatroomListItem() = default;

void ChatroomListItem::resetProperties() {
  ownFont_.reset();
  textRect_ = {20, 0, -60, -1};
  iconRect_ = {0, 0, -20, -1};
  userCountRect_ = {-59, 0, -1, -1};
  itemHeight_ = fontRowHeight(ownFont_.font);
  highlightColor_ = GetSysColor(COLOR_HIGHLIGHT);
  for (ManagedImage& icon : iconImages_) icon.unload();
  loadProperties();
}

void ChatroomListItem::loadProperties() {
  const RowPropertyReader set(L"chatroomlistitemproperties");
  if (!set.found()) return;
  set.rect(L"textrect", textRect_, bad("textRect"));
  ownFont_.read(set, bad("font"));
  set.images(L"iconimages", iconImages_, 2,
             {bad("iconimages"), "Could not load iconimages for a Friends Online Group Item", "", ""});
  set.rect(L"iconrect", iconRect_, bad("presenceRect"));
  set.rect(L"usercountrect", userCountRect_, bad("userPictureRect"));
  set.integer(L"itemheight", itemHeight_);
  set.colour(L"highlightcolor", highlightColor_, bad("highlightcolor"));
}

void ChatroomListItem::setIcon(int index) {
  iconIndex_ = index;
  notifyChanged();
}

void ChatroomListItem::setUserCount(std::wstring count) {
  userCountText_ = std::move(count);
  notifyChanged();
}

int ChatroomListItem::getItemHeight() { return itemHeight_; }

void ChatroomListItem::paintItem(const PaintContext& context) {
  CDC& dc = *context.dc;
  const RECT row = {context.indent, context.top, context.width, context.top + getItemHeight()};
  const COLORREF oldText = dc.SetTextColor(lookInfo_.textColor);
  RECT band = row;
  InflateRect(&band, -1, -1);
  paintSelection(dc, band, context.flags, highlightColor_, highlightColor_, false, false);
  if (iconIndex_ == 0 || iconIndex_ == 1) {
    RECT icon;
    resolveRelativeRect(icon, row, iconRect_);
    drawCentred(iconImages_[iconIndex_], dc, icon);
  }
  {
    ScopedRowFont font(dc, ownFont_.orTreeFont(lookInfo_.font));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    RECT area;
    resolveRelativeRect(area, row, textRect_);
    drawRowText(dc, text_, area);
    resolveRelativeRect(area, row, userCountRect_);
    drawRowText(dc, userCountText_, area);
    dc.SetBkMode(oldMode);
  }
  dc.SetTextColor(oldText);
}

}  // namespace UI
}  // namespace VRQ
