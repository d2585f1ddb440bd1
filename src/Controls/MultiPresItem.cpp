/*
 * Turns a presence record into an icon index, keeps it, and paints the matching icon when a row is
 * drawn. A setter stores its value and then calls notifyChanged; updateStatus and setDrawColumns
 * skip both when nothing changes. The look comes from the property set named at construction and
 * is cleared before a reset reloads it, while the index and the texts survive a reset.
 */
#include "Controls/MultiPresItem.h"

#include <afxwin.h>
#include <vrqmisc/KeswinIni.h>
#include <vrqnetwork/PresenceStatusInfo.h>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Controls/FrameHitRect.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

namespace {

using Net::PresenceStatusInfo;

bool is(const std::wstring& note, const std::wstring& constant) { return equalsIgnoreCase(note, constant); }

// The state decides first and the note only refines states 2 and 3. State 2 with an empty note
// gives 3, with the on-the-phone note 5 and with an unlisted note 2; state 6 has no case and gives
// -1.
int basicIndex(const PresenceStatusInfo& status) {
  const std::wstring& note = status.getNote();
  switch (static_cast<unsigned>(status.getPresenceState())) {
    case 0:
      return 0;
    case 1:
    case 4:
    case 5:
      return 1;
    case 2:
      if (is(note, PresenceStatusInfo::Note_OnThePhone_)) return 5;
      if (note.empty() || is(note, PresenceStatusInfo::Note_Available_)) return 3;
      return 2;
    case 3:
      if (is(note, PresenceStatusInfo::Note_OnThePhone_)) return 5;
      if (is(note, PresenceStatusInfo::Note_Available_)) return 4;
      return 3;
    case 7:
      return 2;
    default:
      return -1;
  }
}

// States 0 and 4 to 7 settle the icon alone; states 1 to 3 go on to the note. The device type
// matters for two notes only: available gives 15 on types 7 and 8 but 6 otherwise, and on the
// phone gives 11 on type 6 but 16 otherwise.
int extendedIndex(const PresenceStatusInfo& status, int previous) {
  const std::wstring& note = status.getNote();
  const int device = status.getDeviceType();
  switch (static_cast<unsigned>(status.getPresenceState())) {
    case 0:
      return 13;
    case 4:
    case 5:
      return 19;
    case 6:
      return 20;
    case 7:
      return 14;
    case 1:
    case 2:
    case 3:
      break;
    default:
      return previous;
  }
  if (is(note, PresenceStatusInfo::Note_Available_)) return device == 7 || device == 8 ? 15 : 6;
  if (is(note, PresenceStatusInfo::Note_Away_)) return 7;
  if (is(note, PresenceStatusInfo::Note_Busy_)) return 8;
  if (is(note, PresenceStatusInfo::Note_DND_)) return 9;
  if (is(note, PresenceStatusInfo::Note_OnThePhone_)) return device == 6 ? 11 : 16;
  if (is(note, PresenceStatusInfo::Note_Inactive_)) return 12;
  if (is(note, PresenceStatusInfo::Note_NotConnected_)) return 17;
  if (is(note, PresenceStatusInfo::Note_Roaming_)) return 18;
  // An empty note keeps the previous icon; a note not matched above gets 10.
  return note.empty() ? previous : 10;
}

}  // namespace

MultiPresItem::MultiPresItem(std::wstring propertySetName)
    : drawColumns_(false),
      firstColumnWidthPercent_(0),
      propertySetName_(std::move(propertySetName)),
      statusIconRect_{0, 0, 0, 0},
      statusIconIndex_(-1) {
  // Needs propertySetName_, which the initialiser list has set by now.
  resetOwnProperties();
}

MultiPresItem::~MultiPresItem() = default;

int MultiPresItem::statusIconIndexFor(const PresenceStatusInfo& status, bool extended, int previous) {
  return extended ? extendedIndex(status, previous) : basicIndex(status);
}

void MultiPresItem::setStatus(const PresenceStatusInfo& status) {
  // The current index goes in as the previous one, so under the extended mapping a row that starts
  // at -1 stays without an icon until a record maps to one.
  statusIconIndex_ = statusIconIndexFor(status, Data::KeswinIni::instance().isExtendedPresence(), statusIconIndex_);
  notifyChanged();
}

void MultiPresItem::updateStatus(const PresenceStatusInfo& status) {
  const int index = statusIconIndexFor(status, Data::KeswinIni::instance().isExtendedPresence(), statusIconIndex_);
  if (index == statusIconIndex_) return;
  statusIconIndex_ = index;
  notifyChanged();
}

void MultiPresItem::setDrawColumns(bool drawColumns) {
  if (drawColumns == drawColumns_) return;
  drawColumns_ = drawColumns;
  notifyChanged();
}

void MultiPresItem::setFirstColumnText(std::wstring text) {
  firstColumnText_ = std::move(text);
  notifyChanged();
}

void MultiPresItem::setSecondColumnText(std::wstring text) {
  secondColumnText_ = std::move(text);
  notifyChanged();
}

void MultiPresItem::resetProperties() { resetOwnProperties(); }

// The constructor's reset must not reach a subclass's override.
void MultiPresItem::resetOwnProperties() {
  statusIconRect_ = {0, 0, 0, 0};
  for (ManagedImage& icon : statusIcons_) icon.unload();
  firstColumnWidthPercent_ = 0;
  loadProperties();
}

void MultiPresItem::loadProperties() {
  const RowPropertyReader set(propertySetName_);
  if (!set.found()) {
    VRQ_TRACE_ERROR("MultiPresItem::loadProperties(): unable to load property set " << propertySetName_);
    return;
  }
  const std::string prefix = "MultiPresItem::loadProperties(): ";
  set.images(L"statusicons", statusIcons_, kStatusIconCount,
             {prefix + "invalid statusicons property value", prefix + "could not load status icons - files not found?",
              prefix + "number of status icons is different from " + std::to_string(kStatusIconCount),
              prefix + "could not load status icons"});
  // An absent value gets a trace of its own and leaves the rectangle as it was.
  if (set.text(L"statusiconrect").empty())
    VRQ_TRACE_ERROR("MultiPresItem::loadProperties(): could not load status icon rect");
  else
    set.rect(L"statusiconrect", statusIconRect_, "MultiPresItem::loadProperties(): invalid statusRect property value");
  set.integer(L"firstcolumnwidthinpercent", firstColumnWidthPercent_);
}

void MultiPresItem::paintStatusIcon(const PaintContext& context, const RECT& row) {
  // Covers -1 for no icon; the 21 icons match the highest index the mappings give, 20.
  if (statusIconIndex_ < 0 || statusIconIndex_ >= kStatusIconCount) return;
  RECT area;
  resolveRelativeRect(area, row, statusIconRect_);
  drawCentred(statusIcons_[statusIconIndex_], *context.dc, area);
}

}  // namespace UI
}  // namespace VRQ
