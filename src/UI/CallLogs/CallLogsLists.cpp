// The lists of the call-logs window: which entries each grid holds, how a
// row shows its entry, how the log's changes move rows, how missed calls are
// marked and seen, and how rows sort.

#include <ace/OS_NS_time.h>

#include <cwchar>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/CallLogs/CallLogsWindow.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

namespace {

using VRQ::Data::SessionLog;

constexpr COLORREF kMarked = RGB(0, 0, 255);
constexpr COLORREF kUnmarked = RGB(0, 0, 0);

// The address column: user@domain of the callable address (a tel: one keeps
// its scheme), else of the logged one.
std::wstring addressText(const FullSipAddress& callable, const FullSipAddress& logged) {
  std::wstring text = extractUserAtDomain(callable.getAddress(), true);
  if (!callable.getAddress().empty() && callable.getProtocol() == SipProtocol::Tel)
    text = addSipUrlScheme(callable.getAddress(), SipProtocol::Tel);
  if (text.empty()) text = extractUserAtDomain(logged.getAddress(), true);
  return text;
}

SkinGrid::Item* rowOf(SkinGrid& grid, int id) { return grid.findItem(static_cast<unsigned int>(id)); }

}  // namespace

std::wstring CallLogsWindow::durationText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  wchar_t text[32];
  std::swprintf(text, 32, L"%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  return text;
}

void CallLogsWindow::initUI() {
  for (int type = SessionLog::Received; type <= SessionLog::Missed; ++type) initList(type);
  addDirectoryButton_.EnableWindow(FALSE);
  deleteEntryButton_.EnableWindow(FALSE);
  emailButton_.EnableWindow(FALSE);
  updateUnmarkEntriesButton();
}

void CallLogsWindow::initList(int logType) {
  SkinGrid& g = grid(logType);
  g.clear();
  if (controller_ == nullptr) return;
  const auto entries = logType == SessionLog::Dialed ? controller_->getOutgoingCalls() : controller_->getIncomingCalls();
  for (const SimpleCallLogEntry& entry : entries) {
    bool wanted = true;
    if (logType == SessionLog::Answered)
      wanted = !controller_->isMissedCall(entry.id) && !controller_->isViewedMissedCall(entry.id);
    else if (logType == SessionLog::Missed)
      wanted = controller_->isMissedCall(entry.id) || controller_->isViewedMissedCall(entry.id);
    if (wanted) addLogEntry(g, entry, true);
  }
  loadColumnLayout(logType);
}

void CallLogsWindow::addLogEntry(SkinGrid& g, const SimpleCallLogEntry& entry, bool showDuration) {
  SkinGrid::Item* row = g.addItem(false);
  if (row == nullptr) return;
  row->setUserData(static_cast<unsigned int>(entry.id));
  if (&g == &inboxGrid_ && entry.isIncoming && entry.isMissedCall) {
    markItem(row, true);
    updateUnmarkEntriesButton();
  }
  const bool meetMe = entry.callableUrl.getAddress().find(L"accesscode") != std::wstring::npos;
  row->getSubItem(PartyColumn)->setText(meetMe ? Data::text(L"CALLLOGS_MEETME_CONFERENCE") : entry.displayName);
  const std::time_t start = static_cast<std::time_t>(entry.startTime);
  std::tm local{};
  ACE_OS::localtime_r(&start, &local);
  SkinGrid::SubItem* time = row->getSubItem(TimeColumn);
  time->setText(Data::ResourcesManager::instance().formatTime(L"%c", local));
  time->setUserData(static_cast<unsigned int>(entry.startTime & 0xffffffffu));
  if (showDuration) row->getSubItem(DurationColumn)->setText(durationText(entry.endTime - entry.startTime));
  row->getSubItem(AddressColumn)->setText(addressText(entry.callableUrl, entry.address));
  g.reSort();
}

void CallLogsWindow::addEntryToLists(const SimpleCallLogEntry& entry, bool showDuration) {
  if (!entry.isIncoming) {
    addLogEntry(outboxGrid_, entry, showDuration);
    return;
  }
  addLogEntry(inboxGrid_, entry, showDuration);
  addLogEntry(entry.isMissedCall ? missedGrid_ : answeredGrid_, entry, showDuration);
}

void CallLogsWindow::markItem(SkinGrid::Item* item, bool mark) {
  item->setTextColor(mark ? kMarked : kUnmarked);
  HFONT font = reinterpret_cast<HFONT>(inboxGrid_.SendMessage(WM_GETFONT, 0, 0));
  if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
  LOGFONTW look{};
  ::GetObjectW(font, sizeof(look), &look);
  look.lfWeight = mark ? FW_BOLD : FW_NORMAL;
  item->setTextFont(look);
}

void CallLogsWindow::setEndTimeForEntry(SkinGrid& g, const SimpleCallLogEntry& entry) {
  SkinGrid::Item* row = rowOf(g, entry.id);
  if (row == nullptr) return;
  row->getSubItem(DurationColumn)->setText(durationText(entry.endTime - entry.startTime));
  g.reSort();
}

void CallLogsWindow::setCallDisplayNameForEntry(SkinGrid& g, const SimpleCallLogEntry& entry) {
  if (SkinGrid::Item* row = rowOf(g, entry.id)) row->getSubItem(PartyColumn)->setText(entry.displayName);
}

void CallLogsWindow::setMissedCallsViewed() {
  if (controller_ == nullptr) return;
  for (unsigned int i = 0; i < missedGrid_.getItemCount(); ++i) {
    const int id = static_cast<int>(missedGrid_.getItem(static_cast<int>(i))->getUserData());
    if (!controller_->isViewedMissedCall(id)) controller_->setMissedCallViewed(id);
  }
}

// ---- The log's changes ----

void CallLogsWindow::onLogChanged() { initUI(); }

void CallLogsWindow::onSetAddress(const CallLogEntry& entry) {
  SkinGrid& g = entry.isIncoming ? inboxGrid_ : outboxGrid_;
  SkinGrid::Item* row = rowOf(g, entry.getID());
  if (row == nullptr) return;
  std::wstring text = extractUserAtDomain(entry.callableUrl.getAddress(), true);
  if (!text.empty() && entry.callableUrl.getProtocol() == SipProtocol::Tel) text = addSipUrlScheme(text, SipProtocol::Tel);
  if (text.empty()) text = extractUserAtDomain(entry.address.getAddress(), true);
  row->getSubItem(AddressColumn)->setText(text);
  g.reSort();
}

void CallLogsWindow::onSetCallableUrl(const CallLogEntry&) {}

void CallLogsWindow::onNewCallLogEntry(const SimpleCallLogEntry& entry) {
  addEntryToLists(entry, false);
  updateTaskList();
}

void CallLogsWindow::onSetEndTime(const SimpleCallLogEntry& entry) {
  if (!entry.isIncoming) {
    setEndTimeForEntry(outboxGrid_, entry);
    return;
  }
  setEndTimeForEntry(inboxGrid_, entry);
  setEndTimeForEntry(entry.isMissedCall ? missedGrid_ : answeredGrid_, entry);
}

void CallLogsWindow::onSetCallDisplayName(const SimpleCallLogEntry& entry) {
  if (!entry.isIncoming) {
    setCallDisplayNameForEntry(outboxGrid_, entry);
    return;
  }
  setCallDisplayNameForEntry(inboxGrid_, entry);
  setCallDisplayNameForEntry(entry.isMissedCall ? missedGrid_ : answeredGrid_, entry);
}

void CallLogsWindow::onSetCallAnswered(const SimpleCallLogEntry& entry) {
  if (SkinGrid::Item* row = rowOf(inboxGrid_, entry.id)) markItem(row, false);
  if (controller_ != nullptr && !controller_->isViewedMissedCall(entry.id)) {
    if (SkinGrid::Item* missed = rowOf(missedGrid_, entry.id)) missedGrid_.removeItem(missed);
    if (rowOf(answeredGrid_, entry.id) == nullptr) addLogEntry(answeredGrid_, entry, false);
  }
  updateTaskList();
}

void CallLogsWindow::onDeleteCallLogEntry(int id, bool incoming) {
  SkinGrid* grids[] = {&inboxGrid_, &answeredGrid_, &missedGrid_};
  if (!incoming) {
    if (SkinGrid::Item* row = rowOf(outboxGrid_, id)) outboxGrid_.removeItem(row);
  } else {
    for (SkinGrid* g : grids)
      if (SkinGrid::Item* row = rowOf(*g, id)) g->removeItem(row);
  }
  // A removed row reports no change of selection, so the buttons and the
  // tasks would go on offering the call just deleted; they follow once, as
  // after a selection of many rows.
  if (selectionUpdatePending_ || GetSafeHwnd() == nullptr) return;
  selectionUpdatePending_ = true;
  PostMessage(kSelectionChanged);
}

bool CallLogsWindow::onCompareSubItems(SkinGrid::SubItem* first, SkinGrid::SubItem* second) {
  if (first->getColumn() == TimeColumn) return first->getUserData() > second->getUserData();
  std::wstring a = first->getText();
  std::wstring b = second->getText();
  lowercase(a);
  lowercase(b);
  return a > b;
}

}  // namespace UI
}  // namespace VRQ
