/*
 * Keeps a device row's look and icon index and paints the row from them. A reset first puts back
 * the built-in look and then lets the property set override it, so the row still has a look when
 * there is no set. Changing the icon ends in notifyChanged, and painting places the icons and the
 * text relative to the indented row.
 */
#include "Controls/MultiPresDevice.h"

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Controls/FrameHitRect.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

namespace {
std::string invalid(const char* property) {
  return std::string("MultiPresDevice::loadProperties(): invalid ") + property + " property value";
}
}  // namespace

MultiPresDevice::MultiPresDevice()
    : MultiPresItem(L"multipresdeviceproperties"),
      textRect_{},
      deviceRect_{},
      deviceIcon_(6),
      itemHeight_(0),
      highlightColor_(0),
      unfocusedHighlightColor_(0) {
  resetProperties();
}

MultiPresDevice::~MultiPresDevice() = default;

void MultiPresDevice::resetProperties() {
  ownFont_.reset();
  textRect_ = {50, 0, -20, -1};
  // The default height follows the font just reset, so that reset has to come first; a font read
  // later from the property set leaves the height alone, and only itemheight changes it.
  itemHeight_ = fontRowHeight(ownFont_.font);
  highlightColor_ = GetSysColor(COLOR_HIGHLIGHT);
  unfocusedHighlightColor_ = GetSysColor(COLOR_BTNFACE);
  deviceRect_ = {34, 1, 50, -1};
  for (ManagedImage& icon : deviceIcons_) icon.unload();
  MultiPresItem::resetProperties();
  loadProperties();
}

void MultiPresDevice::loadProperties() {
  const RowPropertyReader set(L"multipresdeviceproperties");
  if (!set.found()) return;
  set.rect(L"textrect", textRect_, invalid("textRect"));
  ownFont_.read(set, invalid("font"));
  set.images(
      L"deviceicons", deviceIcons_, kDeviceIconCount,
      {invalid("deviceicons"), "MultiPresDevice::loadProperties(): could not load device icons - files not found?",
       "MultiPresDevice::loadProperties(): number of device icons is different from " +
           std::to_string(kDeviceIconCount),
       ""});
  set.rect(L"devicerect", deviceRect_, invalid("presenceRect"));
  set.integer(L"itemheight", itemHeight_);
  set.colour(L"highlightcolor", highlightColor_, invalid("highlightcolor"));
  set.colour(L"unfocushighlightcolor", unfocusedHighlightColor_, invalid("unfocushighlightcolor"));
}

void MultiPresDevice::setDeviceIcon(int index) {
  deviceIcon_ = index;
  notifyChanged();
}

int MultiPresDevice::getItemHeight() { return itemHeight_; }

void MultiPresDevice::paintItem(const PaintContext& context) {
  CDC& dc = *context.dc;
  // The indent moves only the left edge; the right edge stays at the context's width, so an indent
  // of 20 in a width of 200 leaves a row of 180.
  const RECT row = {context.indent, context.top, context.width, context.top + getItemHeight()};
  if (deviceIcon_ >= 0 && deviceIcon_ < kDeviceIconCount) {
    RECT device;
    resolveRelativeRect(device, row, deviceRect_);
    drawCentred(deviceIcons_[deviceIcon_], dc, device);
  }
  paintStatusIcon(context, row);
  RECT text;
  resolveRelativeRect(text, row, textRect_);
  ScopedRowFont font(dc, ownFont_.orTreeFont(lookInfo_.font));
  const COLORREF oldText = dc.SetTextColor(lookInfo_.textColor);
  int noColumns = 0;
  // Columns are off for a device, so its one text is passed in place of both column texts.
  paintRowTexts(dc, text, context.flags, highlightColor_, unfocusedHighlightColor_, text_, false, noColumns, text_,
                text_);
  dc.SetTextColor(oldText);
}

}  // namespace UI
}  // namespace VRQ
