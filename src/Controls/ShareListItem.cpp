#include "Controls/ShareListItem.h"

#include <afxwin.h>
#include <gdi/shellfileinfo.h>

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Controls/FrameHitRect.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

namespace {
std::string line(const char* property) {
  return std::string("Invalid ") + property + " property value for a Share List Item";
}
}  // namespace

ShareListItem::ShareListItem()
    : textRect_{},
      textColor_(0),
      progressFont_{},
      progressRect_{},
      progressColor_(0),
      progressTextColor_(0),
      iconRect_{},
      buttonFont_{},
      buttonTextColor_(0),
      buttonRect_{},
      itemHeight_(0),
      highlightColor_(0),
      progressValue_(0),
      showProgress_(true),
      shareType_(0),
      taskEntryID_(0),
      actionHandler_(nullptr),
      fileIcon_(nullptr),
      fileIconPending_(false) {
  resetProperties();
  // Read twice as the row always has; the second pass changes nothing.
  loadProperties();
}

ShareListItem::~ShareListItem() { clearFileIcon(); }

void ShareListItem::resetProperties() {
  ownFont_.reset();
  progressFont_ = buttonFont_ = systemLogFont();
  textRect_ = {2, 2, 16, -60};
  textColor_ = 0;
  progressRect_ = {2, 18, 34, -60};
  progressColor_ = RGB(0, 0, 255);
  progressTextColor_ = 0;
  for (ManagedImage& icon : shareIcons_) icon.unload();
  iconRect_ = {0, 0, 0, 0};
  buttonTextColor_ = RGB(255, 255, 255);
  buttonRect_ = {-50, 2, -3, -3};
  itemHeight_ = 36;
  highlightColor_ = GetSysColor(COLOR_HIGHLIGHT);
  loadProperties();
}

void ShareListItem::loadProperties() {
  const RowPropertyReader set(L"sharelistitemproperties");
  if (!set.found()) return;
  set.integer(L"itemheight", itemHeight_);
  set.colour(L"highlightcolor", highlightColor_, line("highlightcolor"), true);
  set.rect(L"iconrect", iconRect_, line("iconrect"), true);
  set.images(L"shareicons", shareIcons_, kShareIconCount,
             {line("shareicons"), "Could not load shareicons for a Share List Item", "", ""});
  set.rect(L"textrect", textRect_, line("textrect"), true);
  ownFont_.read(set, line("font"), true);
  set.colour(L"textcolor", textColor_, line("textcolor"), true);
  set.rect(L"progressrect", progressRect_, line("progressrect"), true);
  set.font(L"progressfont", progressFont_, line("progressfont"), true);
  set.colour(L"progresscolor", progressColor_, line("progresscolor"), true);
  set.colour(L"progresstextcolor", progressTextColor_, line("progresstextcolor"), true);
  set.rect(L"buttonrect", buttonRect_, line("buttonrect"), true);
  set.colour(L"buttontextcolor", buttonTextColor_, line("buttontextcolor"), true);
  set.font(L"buttonfont", buttonFont_, line("buttonfont"), true);
}

void ShareListItem::setText(std::wstring text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (shareType_ == 0) {
    clearFileIcon();
    fileIconPending_ = true;
  }
  notifyChanged();
}

void ShareListItem::setShareType(int type) {
  shareType_ = type;
  clearFileIcon();
  if (type == 0) fileIconPending_ = true;
  notifyChanged();
}

void ShareListItem::setFileName(std::wstring fileName) { fileName_ = std::move(fileName); }

void ShareListItem::setProgressValue(int value) {
  showProgress_ = true;
  progressValue_ = std::min(100, std::max(0, value));
  notifyChanged();
}

void ShareListItem::setProgressText(std::wstring text) {
  showProgress_ = false;
  progressText_ = std::move(text);
  notifyChanged();
}

void ShareListItem::addButton(std::wstring text, int id) {
  if (buttons_.size() >= kMaxButtons) {
    VRQ_TRACE_ERROR("Too many buttons added to the share list item.");
    return;
  }
  buttons_.push_back(Button{std::move(text), id, {0, 0, 0, 0}, {0, 0, 0, 0}});
  notifyChanged();
}

void ShareListItem::clearButtons() {
  buttons_.clear();
  notifyChanged();
}

void ShareListItem::clearFileIcon() {
  if (fileIcon_ == nullptr) return;
  ImageList_Destroy(fileIcon_);
  fileIcon_ = nullptr;
}

int ShareListItem::getItemHeight() { return itemHeight_; }

void ShareListItem::onLButtonUp(const POINT& pressed, const POINT& released) {
  if (actionHandler_ == nullptr) return;
  for (const Button& button : buttons_) {
    if (PtInRect(&button.hitRect, pressed) && PtInRect(&button.hitRect, released)) {
      actionHandler_->onShareAction(button.id, taskEntryID_);
      return;
    }
  }
}

std::wstring ShareListItem::getSummaryText() {
  if (showProgress_) return formatString(std::wstring(L"%ls %d%%"), text_, progressValue_);
  return formatString(std::wstring(L"%ls  %ls"), text_, progressText_);
}

void ShareListItem::paintIcon(CDC& dc, const RECT& area) {
  if (shareType_ < 0 || shareType_ >= kShareIconCount || !shareIcons_[shareType_].isLoaded()) return;
  if (shareType_ == 0 && (fileIcon_ != nullptr || fileIconPending_)) {
    fileIconPending_ = false;
    if (fileIcon_ == nullptr) {
      // Asked once per name or type change, not at every paint.
      SHFILEINFOW info;
      if (SHGetFileInfoW(fileName_.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                         SHGFI_ICON | SHGFI_USEFILEATTRIBUTES) != 0) {
        fileIcon_ = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 0, 1);
        ImageList_SetBkColor(fileIcon_, CLR_NONE);
        ImageList_ReplaceIcon(fileIcon_, -1, info.hIcon);
        DestroyIcon(info.hIcon);
      }
    }
    if (fileIcon_ != nullptr) ImageList_Draw(fileIcon_, 0, dc.GetSafeHdc(), area.left, area.top, ILD_NORMAL);
  }
  if (fileIcon_ == nullptr) drawCentred(shareIcons_[shareType_], dc, area);
}

void ShareListItem::paintButtons(CDC& dc, const RECT& row) {
  int maxWidth = 0, maxHeight = 0;
  for (const Button& button : buttons_) {
    const CSize extent = dc.GetTextExtent(button.text.c_str(), static_cast<int>(button.text.size()));
    maxWidth = std::max(maxWidth, static_cast<int>(extent.cx));
    maxHeight = std::max(maxHeight, static_cast<int>(extent.cy));
  }
  if (buttons_.empty()) return;
  RECT area, local;
  resolveRelativeRect(area, row, buttonRect_);
  resolveRelativeRect(local, RECT{0, 0, row.right - row.left, row.bottom - row.top}, buttonRect_);
  const int slot = (area.bottom - area.top) / static_cast<int>(buttons_.size());
  const COLORREF oldText = dc.SetTextColor(buttonTextColor_);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    Button& button = buttons_[i];
    const int offset = static_cast<int>(i) * slot;
    button.textRect = {area.right - maxWidth, area.top + offset, area.right, area.top + offset + slot};
    const int centre = local.top + offset + slot / 2;
    button.hitRect = {local.right - maxWidth, centre - maxHeight / 2, local.right, centre + maxHeight / 2};
    drawRowText(dc, button.text, button.textRect);
  }
  dc.SetTextColor(oldText);
}

void ShareListItem::paintProgress(CDC& dc, const RECT& row) {
  RECT area;
  resolveRelativeRect(area, row, progressRect_);
  const COLORREF oldText = dc.GetTextColor();
  if (showProgress_) {
    const COLORREF background = dc.GetBkColor();
    dc.Draw3dRect(&area, progressColor_, progressColor_);
    const int length = (area.right - area.left - 4) * progressValue_ / 100;
    dc.FillSolidRect(area.left + 2, area.top + 2, length, area.bottom - area.top - 4, progressColor_);
    dc.SetBkColor(background);
    dc.SetTextColor(progressTextColor_);
    drawRowText(dc, std::to_wstring(progressValue_) + L"%", area,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
  } else {
    dc.SetTextColor(textColor_);
    drawRowText(dc, progressText_, area);
  }
  dc.SetTextColor(oldText);
}

void ShareListItem::paintItem(const PaintContext& context) {
  CDC& dc = *context.dc;
  const RECT row = {0, context.top, context.width, context.top + getItemHeight()};
  paintSelection(dc, row, context.flags, highlightColor_, highlightColor_, false);
  RECT area;
  resolveRelativeRect(area, row, iconRect_);
  paintIcon(dc, area);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc.SetTextColor(textColor_);
  {
    ScopedRowFont font(dc, ownFont_.orTreeFont(lookInfo_.font));
    resolveRelativeRect(area, row, textRect_);
    drawRowText(dc, text_, area, DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS);
  }
  {
    ScopedRowFont font(dc, buttonFont_);
    paintButtons(dc, row);
  }
  {
    ScopedRowFont font(dc, progressFont_);
    paintProgress(dc, row);
  }
  dc.SetTextColor(oldText);
  dc.SetBkMode(oldMode);
}

}  // namespace UI
}  // namespace VRQ
