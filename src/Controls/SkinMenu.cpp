#include "Controls/SkinMenu.h"

#include <algorithm>
#include <cstddef>

#include "Controls/ComponentExceptions.h"
#include "Controls/MenuCheckMark.h"
#include "Controls/MenuItemBuffer.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

namespace {

int checkWidth() {
  static const int width = GetSystemMetrics(SM_CXMENUCHECK);
  return width;
}

// The text's size in the system's message font, as the menu measures it.
SIZE messageFontTextSize(const std::wstring& text) {
  SIZE size = {0, 0};
  NONCLIENTMETRICSW metrics{};
  // The record as it was before the padded border was added.
  metrics.cbSize = static_cast<UINT>(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return size;
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC ic = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
  if (font != nullptr && ic != nullptr) {
    HGDIOBJ previous = SelectObject(ic, font);
    RECT r = {0, 0, 0, 0};
    DrawTextW(ic, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_VCENTER);
    SelectObject(ic, previous);
    size.cx = r.right - r.left;
    size.cy = r.bottom - r.top;
  }
  if (ic != nullptr) DeleteDC(ic);
  if (font != nullptr) DeleteObject(font);
  return size;
}

void reportNotCalled() { VRQ_ASSERT(false && "We don't want to be calling this."); }

}  // namespace

SkinMenu::SkinMenuItem::SkinMenuItem(int id, const std::wstring& text, int imageIndex, unsigned int width,
                                     unsigned int height)
    : id_(id), text_(text), imageIndex_(imageIndex), width_(width), height_(height) {}

SkinMenu::SkinMenuItem::~SkinMenuItem() = default;

unsigned int SkinMenu::defaultItemWidth() {
  static const unsigned int width = static_cast<unsigned int>(GetSystemMetrics(SM_CYMENUSIZE));
  return width;
}

unsigned int SkinMenu::defaultItemHeight() {
  static const unsigned int height = static_cast<unsigned int>(GetSystemMetrics(SM_CXMENUSIZE));
  return height;
}

SkinMenu::SkinMenu() = default;

SkinMenu::~SkinMenu() { images_.clear(); }

void SkinMenu::create() {
  VRQ_TRACE_FUNCTION();
  if (!CreateMenu()) VRQ_THROW(CreateSkinMenuException("Error creating SkinMenu."));
  resetProperties();
}

void SkinMenu::createPopup() {
  VRQ_TRACE_FUNCTION();
  if (!CreatePopupMenu()) VRQ_THROW(CreateSkinMenuException("Error creating SkinMenu."));
  resetProperties();
}

void SkinMenu::makeOwnerDrawn(SkinMenuItem* menuItem) {
  ModifyMenu(static_cast<UINT>(menuItem->id_), MF_BYCOMMAND | MF_OWNERDRAW, static_cast<UINT_PTR>(menuItem->id_),
             reinterpret_cast<LPCWSTR>(menuItem));
}

void SkinMenu::appendSkinMenuItem(SkinMenuItem* menuItem) {
  VRQ_ASSERT(menuItem != NULL && menuItem->id_ != -1);
  if (menuItem == nullptr) return;
  AppendMenu(MF_STRING, static_cast<UINT_PTR>(menuItem->id_), menuItem->text_.c_str());
  makeOwnerDrawn(menuItem);
}

void SkinMenu::insertSkinMenuItem(unsigned int position, SkinMenuItem* menuItem) {
  VRQ_ASSERT(menuItem != NULL && menuItem->id_ != -1);
  if (menuItem == nullptr) return;
  InsertMenu(position, MF_BYPOSITION | MF_STRING, static_cast<UINT_PTR>(menuItem->id_), menuItem->text_.c_str());
  makeOwnerDrawn(menuItem);
}

void SkinMenu::appendPopupSkinMenu(SkinMenu* menu, SkinMenuItem* menuItem) {
  VRQ_ASSERT(menu != NULL && menuItem != NULL && menuItem->id_ != -1);
  if (menu == nullptr || menuItem == nullptr) return;
  const auto subMenu = reinterpret_cast<UINT_PTR>(menu->GetSafeHmenu());
  if (!AppendMenu(MF_POPUP, subMenu, menuItem->text_.c_str())) return;
  ModifyMenu(static_cast<UINT>(GetMenuItemCount() - 1), MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP, subMenu,
             reinterpret_cast<LPCWSTR>(menuItem));
}

void SkinMenu::appendSeparator() { AppendMenu(MF_SEPARATOR, 0, nullptr); }

void SkinMenu::clear() {
  if (GetSafeHmenu() == nullptr) return;
  while (GetMenuItemCount() > 0) RemoveMenu(0, MF_BYPOSITION);
}

bool SkinMenu::trackPopup(unsigned int flags, int x, int y, CWnd* owner) {
  trackingOwner_ = owner;
  const BOOL result = TrackPopupMenu(flags, x, y, owner, nullptr);
  trackingOwner_ = nullptr;
  return result != 0;
}

void SkinMenu::cancelTracking() {
  if (trackingOwner_ != nullptr) trackingOwner_->PostMessage(WM_CANCELMODE, 0, 0);
}

bool SkinMenu::hasImage(const SkinMenuItem& item) {
  return item.imageIndex_ >= 0 && static_cast<std::size_t>(item.imageIndex_) < images_.size() &&
         images_[static_cast<std::size_t>(item.imageIndex_)].isLoaded();
}

void SkinMenu::MeasureItem(MEASUREITEMSTRUCT* mis) {
  if (mis == nullptr || mis->CtlType != ODT_MENU) return;
  auto* item = reinterpret_cast<SkinMenuItem*>(mis->itemData);
  if (item == nullptr) {
    mis->itemHeight = defaultItemHeight();
    mis->itemWidth = defaultItemWidth();
    return;
  }
  const SIZE text = messageFontTextSize(item->text_);
  const unsigned int textHeight = static_cast<unsigned int>(text.cy) + 2;
  const unsigned int textWidth =
      static_cast<unsigned int>(checkWidth() + 3 + text.cx + (hasImage(*item) ? 16 : 0));
  mis->itemHeight = std::max(item->height_, textHeight);
  mis->itemWidth = std::max(item->width_, textWidth);
}

void SkinMenu::DrawItem(DRAWITEMSTRUCT* dis) {
  if (dis == nullptr) return;
  auto* item = reinterpret_cast<SkinMenuItem*>(dis->itemData);
  if (item == nullptr || item->id_ == -1) return;
  const int cx = checkWidth();

  MenuItemBuffer buffer(*dis);
  switch (buffer.failure()) {
    case MenuItemBuffer::Failure::NoMemoryDC: VRQ_TRACE_ERROR("Could not create memory DC"); return;
    case MenuItemBuffer::Failure::NoBitmap: VRQ_TRACE_ERROR("Could not create a memory bitmap"); return;
    case MenuItemBuffer::Failure::NoSelection: VRQ_TRACE_ERROR("Could not select bitmap"); return;
    case MenuItemBuffer::Failure::None: break;
  }
  const int height = buffer.height();

  const bool disabled = (dis->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const bool checked = (dis->itemState & ODS_CHECKED) != 0;
  const bool highlighted = (dis->itemState & ODS_SELECTED) && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) &&
                           !disabled;
  const COLORREF background = GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
  const COLORREF textColour = GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  buffer.fill(RECT{0, 0, buffer.width(), height}, background);

  if (checked) {
    const CheckMarkResult mark = drawMenuCheckMark(buffer.dc(), 0, 0, cx, height);
    if (mark != CheckMarkResult::Drawn) {
      VRQ_TRACE_ERROR(checkMarkFailureText(mark));
      return;
    }
  }

  RECT imageRect = {cx + 1, 0, cx + 1, 16};
  if (hasImage(*item)) {
    imageRect.right = imageRect.left + 16;
    imageRect.top = height / 2 - 8;
    imageRect.bottom = imageRect.top + 16;
    const int style = highlighted ? 2 : (disabled ? 1 : 0);
    images_[static_cast<std::size_t>(item->imageIndex_)].draw(CDC::FromHandle(buffer.dc()), &imageRect, background,
                                                              style, AlignmentPair(0, 0));
  }

  buffer.beginText(textColour);
  const int length = static_cast<int>(item->text_.size());
  RECT textRect = {0, 0, buffer.width(), height};
  DrawTextW(buffer.dc(), item->text_.c_str(), length, &textRect, DT_CALCRECT | DT_VCENTER | DT_RIGHT);
  const int textWidth = textRect.right - textRect.left;
  const int textHeight = textRect.bottom - textRect.top;
  textRect.left = imageRect.right + 3;
  textRect.right = textRect.left + textWidth;
  textRect.top = height / 2 - textHeight / 2;
  textRect.bottom = textRect.top + textHeight;
  if (disabled) {
    DrawStateW(buffer.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(item->text_.c_str()), 0, textRect.left,
               textRect.top, textWidth, textHeight, DST_PREFIXTEXT | DSS_DISABLED);
  } else {
    DrawTextW(buffer.dc(), item->text_.c_str(), length, &textRect, DT_VCENTER | DT_RIGHT);
  }
  buffer.endText();
  buffer.copyToEntry();
}

void SkinMenu::getProperty(const std::wstring&, std::wstring&) {}

void SkinMenu::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinMenu> table{
      {L"imagelist",
       [](SkinMenu& s, PropertyValue name, PropertyValue value) {
         s.images_.clear();
         appendImageList(s.images_, name, value, ImageTrace::Equals);
       }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property not handled by SkinMenu"),
                   "name=" << name << " value=" << value);
}

void SkinMenu::setLayoutProperty(const std::wstring&, const std::wstring&, int) {
  VRQ_THROW(NotAContainerException("Only containers implement setLayoutProperty."));
}

void SkinMenu::resetProperties() { images_.clear(); }

void SkinMenu::setBounds(int, int, int, int) { reportNotCalled(); }

void SkinMenu::getBounds(int&, int&, int&, int&) { reportNotCalled(); }

COLORREF SkinMenu::getBackgroundColor() { return GetSysColor(COLOR_MENU); }

int SkinMenu::getID() {
  reportNotCalled();
  return 0;
}

}  // namespace UI
}  // namespace VRQ
