#include "Controls/PresenceWatchListItem.h"

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/FrameHitRect.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

namespace {

std::string line(const wchar_t* property) {
  return "Invalid " + std::string(property, property + wcslen(property)) +
         " property value for a Presence Watch List Item";
}

// Every rectangle and colour of this row is read whether the set has it or
// not; what was read before a fault stays, the rest is 0.
template <class Value>
bool readPartly(const RowPropertyReader& set, const wchar_t* name, Value& value) {
  value = Value{};
  try {
    const std::wstring text = set.text(name);
    Skin::PropertyMarshaller::unmarshalProperty(text, value);
    if (text.empty()) throw InvalidPropertyValueException("");
  } catch (const InvalidPropertyValueException&) {
    VRQ_TRACE_ERROR(line(name));
    return false;
  }
  return true;
}

void readRect(const RowPropertyReader& set, const wchar_t* name, RECT& field) { readPartly(set, name, field); }

void readColour(const RowPropertyReader& set, const wchar_t* name, COLORREF& field) {
  Skin::Color colour;
  readPartly(set, name, colour);
  field = colour.toCOLORREF();
}

void readFont(const RowPropertyReader& set, const wchar_t* name, LOGFONTW& field) {
  set.font(name, field, line(name), true);
}

}  // namespace

PresenceWatchListItem::PresenceWatchListItem()
    : state_(STATE_SUMMARY),
      handler_(nullptr),
      itemHeight_(0),
      nameFont_{},
      textColor_(0),
      firstNameRect_{},
      lastNameRect_{},
      ownFont_{},
      sipAddressRect_{},
      statusRect_{},
      buttonRect_{},
      buttonTextColor_(0),
      buttonFont_{},
      detailsItemHeight_(0),
      labelsRect_{},
      valuesRect_{},
      errorItemHeight_(0),
      errorRect_{},
      highlightColor_(0),
      detailsLinkRect_{0, 0, 0, 0} {
  resetProperties();
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  detailsLinkText_ = texts.getString(L"PRESENCEWATCH_LISTITEM_DETAILS");
  detailLabels_ = texts.getString(L"PRESENCEWATCH_LISTITEM_PHONES");
}

PresenceWatchListItem::~PresenceWatchListItem() = default;

void PresenceWatchListItem::resetProperties() {
  itemHeight_ = 0;
  nameFont_ = systemLogFont();
  textColor_ = 0;
  firstNameRect_ = lastNameRect_ = sipAddressRect_ = statusRect_ = buttonRect_ = {0, 0, 0, 0};
  ownFont_ = buttonFont_ = nameFont_;
  buttonTextColor_ = RGB(0, 0, 255);
  detailsItemHeight_ = 0;
  labelsRect_ = valuesRect_ = errorRect_ = {0, 0, 0, 0};
  errorItemHeight_ = 0;
  highlightColor_ = GetSysColor(COLOR_HIGHLIGHT);
  loadProperties();
}

void PresenceWatchListItem::loadProperties() {
  const RowPropertyReader set(L"presencewatchlistitemproperties");
  if (!set.found()) return;
  set.integer(L"itemheight", itemHeight_);
  readFont(set, L"namefont", nameFont_);
  readColour(set, L"textcolor", textColor_);
  readRect(set, L"firstnamerect", firstNameRect_);
  readRect(set, L"lastnamerect", lastNameRect_);
  readFont(set, L"font", ownFont_);
  readRect(set, L"sipaddressrect", sipAddressRect_);
  readRect(set, L"statusrect", statusRect_);
  readRect(set, L"buttonrect", buttonRect_);
  readColour(set, L"buttontextcolor", buttonTextColor_);
  readFont(set, L"buttonfont", buttonFont_);
  set.integer(L"detailsitemheight", detailsItemHeight_);
  readRect(set, L"labelsrect", labelsRect_);
  readRect(set, L"valuesrect", valuesRect_);
  set.integer(L"erroritemheight", errorItemHeight_);
  readRect(set, L"errorrect", errorRect_);
  readColour(set, L"highlightcolor", highlightColor_);
}

int PresenceWatchListItem::getItemHeight() {
  switch (state_) {
    case STATE_SUMMARY:
      return itemHeight_;
    case STATE_DETAILS:
      return detailsItemHeight_;
    case STATE_ERROR:
      return errorItemHeight_;
    default:
      VRQ_TRACE_ERROR("Bad state: " << state_);
      return 0;
  }
}

void PresenceWatchListItem::onLButtonUp(const POINT& pressed, const POINT& released) {
  if (handler_ != nullptr && state_ == STATE_SUMMARY && PtInRect(&detailsLinkRect_, pressed) &&
      PtInRect(&detailsLinkRect_, released))
    handler_->onDetails(this);
}

std::wstring PresenceWatchListItem::getSummaryText() {
  return formatString(std::wstring(L"%s <%s>"), displayName_, sipAddress_);
}

void PresenceWatchListItem::paintItem(const PaintContext& context) {
  CDC& dc = *context.dc;
  const RECT row = {0, context.top, context.width, context.top + getItemHeight()};
  paintSelection(dc, row, context.flags, highlightColor_, highlightColor_, false);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc.SetTextColor(textColor_);
  RECT area;
  {
    ScopedRowFont font(dc, nameFont_);
    resolveRelativeRect(area, row, firstNameRect_);
    drawRowText(dc, displayName_, area, DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS);
  }
  {
    ScopedRowFont font(dc, ownFont_);
    resolveRelativeRect(area, row, sipAddressRect_);
    drawRowText(dc, sipAddress_, area, DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    resolveRelativeRect(area, row, statusRect_);
    drawRowText(dc, statusText_, area, DT_SINGLELINE | DT_PATH_ELLIPSIS);
    switch (state_) {
      case STATE_SUMMARY: {
        ScopedRowFont link(dc, buttonFont_);
        dc.SetTextColor(buttonTextColor_);
        resolveRelativeRect(area, row, buttonRect_);
        drawRowText(dc, detailsLinkText_, area, DT_SINGLELINE | DT_RIGHT);
        detailsLinkRect_ = area;
        OffsetRect(&detailsLinkRect_, 0, -context.top);
        break;
      }
      case STATE_DETAILS:
        resolveRelativeRect(area, row, labelsRect_);
        drawRowText(dc, detailLabels_, area, DT_PATH_ELLIPSIS);
        resolveRelativeRect(area, row, valuesRect_);
        drawRowText(dc, detailValues_, area, DT_NOPREFIX | DT_PATH_ELLIPSIS);
        break;
      case STATE_ERROR:
        resolveRelativeRect(area, row, errorRect_);
        drawRowText(dc, errorText_, area, DT_WORDBREAK | DT_PATH_ELLIPSIS);
        break;
      default:
        VRQ_TRACE_ERROR("Bad state: " << state_);
        break;
    }
  }
  const COLORREF background = dc.GetBkColor();
  dc.FillSolidRect(row.left, row.bottom - 1, row.right - row.left, 1, RGB(0, 0, 0));
  dc.SetBkColor(background);
  dc.SetTextColor(oldText);
  dc.SetBkMode(oldMode);
}

}  // namespace UI
}  // namespace VRQ
