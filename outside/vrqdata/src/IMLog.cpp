/*
 * Keeps a conversation as a list of lines and renders them as HTML or plain text. The add methods
 * all end in add, which stores the line, renders it and calls the lineAdded hook. For a P2PLog
 * that hook queues one serialize on the main queue, which writes the lines from stored_ onwards to
 * the profile database. The clock and the database are shared by all logs and held in atomics, and
 * the database has to be attached before a log is built for its earlier messages to be found.
 */
#include "vrqdata/IMLog.h"

#include <atomic>
#include <cwctype>
#include <ctime>

#include <kernel/thread.h>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "LocalTime.h"
#include "WholeFile.h"
#include "vrqdata/ProfileDatabase.h"
#include "vrqmisc/TextWrap.h"

namespace VRQ {
namespace Data {
namespace {

// Null means the system time is used.
std::atomic<IMLog::Time (*)()> lineClock{nullptr};
std::atomic<ProfileDatabase*> historyDatabase{nullptr};

IMLog::Time now() {
  IMLog::Time (*clock)() = lineClock.load();
  return clock != nullptr ? clock() : static_cast<IMLog::Time>(_time64(nullptr));
}

std::wstring stamp(IMLog::Time time) { return formatLocalTime(time, L"[%H:%M:%S]"); }

const wchar_t* kindClass(IMLog::Kind kind) {
  switch (kind) {
    case IMLog::Incoming:
      return L"in";
    case IMLog::Outgoing:
      return L"out";
    case IMLog::IncomingPrivate:
      // Two class names, so styles written for "in" apply to private lines too; the outgoing
      // private kind works alike.
      return L"in private";
    case IMLog::OutgoingPrivate:
      return L"out private";
    case IMLog::Error:
      return L"error";
    case IMLog::System:
      break;
  }
  return L"system";
}

// Messages carry their text as HTML; every other line is plain text.
bool isMessage(IMLog::Kind kind) { return kind != IMLog::System && kind != IMLog::Error; }

// The lower-case name of the tag that starts at `text[start]` ('<'), and
// whether it closes an element.
std::wstring tagName(const std::wstring& text, std::size_t start, bool& closing) {
  // The name ends at the first character that is not a letter or digit, so "br/" gives "br". A
  // comment or doctype gives an empty name and is dropped like an unknown tag.
  std::size_t at = start + 1;
  closing = at < text.size() && text[at] == L'/';
  if (closing) ++at;
  std::wstring name;
  while (at < text.size() && std::iswalnum(text[at])) name += static_cast<wchar_t>(std::towlower(text[at++]));
  return name;
}

}  // namespace

const wchar_t* const IMLog::kOwnSender = L"Me";
const wchar_t* const P2PLog::kFullHistoryLink = L"cmd://showFullHistory";

// Goes through the markup once, dropping tags and the content of scripts and styles, and decodes
// entities only afterwards.
std::wstring htmlToText(const std::wstring& html) {
  std::wstring text;
  std::wstring skipUntil;  // the closing tag of a script or style being dropped
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] != L'<') {
      if (skipUntil.empty()) text += html[i];
      ++i;
      continue;
    }
    const std::size_t end = html.find(L'>', i);
    // A '<' without a matching '>' is no tag: "1 < 2" is kept whole. Inside a script or style the
    // rest is dropped.
    if (end == std::wstring::npos) {
      if (skipUntil.empty()) text += html.substr(i);
      break;
    }
    bool closing = false;
    const std::wstring name = tagName(html, i, closing);
    i = end + 1;
    // Other tags are ignored while content is being dropped; only the matching closing tag ends
    // it.
    if (!skipUntil.empty()) {
      if (closing && name == skipUntil) skipUntil.clear();
      continue;
    }
    if (!closing && (name == L"script" || name == L"style")) {
      skipUntil = name;
    } else if (name == L"br" || (closing && (name == L"p" || name == L"div" || name == L"li"))) {
      // Paragraphs, divisions and list items break the line where they close, not where they open.
      // The break after the last one is trimmed at the end, so a single paragraph gives just its
      // text.
      text += L'\n';
    }
  }
  // This has to follow the removal of tags: an escaped less-than sign then comes out as text and
  // is not taken for the start of a tag.
  replaceAll(L"&nbsp;", L" ", text);
  std::wstring decoded = unEscapeXml(text, true);
  while (!decoded.empty() && decoded.back() == L'\n') decoded.pop_back();
  return decoded;
}

void IMLog::setClock(Time (*clock)()) { lineClock.store(clock); }

std::wstring IMLog::toHtml(const Line& line) {
  std::wstring html = L"<div class=\"line ";
  html += kindClass(line.kind);
  html += L"\">";
  if (line.timestamp) html += L"<span class=\"time\">" + stamp(line.time) + L"</span> ";
  if (!line.sender.empty()) html += L"<span class=\"sender\">" + escapeHtml(line.sender) + L":</span> ";
  html += L"<span class=\"text\">";
  html += isMessage(line.kind) ? line.text : escapeHtml(line.text);
  html += L"</span></div>";
  return html;
}

std::wstring IMLog::toText(const Line& line) {
  std::wstring text;
  if (line.timestamp) text += stamp(line.time) + L" ";
  if (!line.sender.empty()) text += line.sender + L": ";
  text += isMessage(line.kind) ? htmlToText(line.text) : line.text;
  return text;
}

std::wstring IMLog::getHtml() const {
  std::wstring html = header();
  for (const Line& line : lines_) html += toHtml(line);
  return html;
}

void IMLog::clear() { lines_.clear(); }

// Writes UTF-8 with one "\n" after each entry. The header that getHtml puts first is not included.
bool IMLog::saveAsText(const std::wstring& fileName) const {
  std::wstring text;
  for (const Line& line : lines_) text += toText(line) + L"\n";
  const bool saved = writeFileWhole(toCurrentCodePage(fileName), toUtf8(text));
  if (!saved) VRQ_TRACE_ERROR("Cannot save the conversation to " << toCurrentCodePage(fileName));
  return saved;
}

std::wstring IMLog::addErrorMessage(const std::wstring& title, const std::wstring& text, bool timestamp) {
  return add(Error, title, text, timestamp);
}

std::wstring IMLog::add(Kind kind, const std::wstring& sender, const std::wstring& text, bool timestamp) {
  Line line;
  line.kind = kind;
  // The time is recorded even if the line does not show it; the timestamp flag only controls the
  // display.
  line.time = now();
  line.timestamp = timestamp;
  line.sender = sender;
  line.text = text;
  lines_.push_back(std::move(line));
  // Rendered before the hook runs, so the result does not depend on what an override does with the
  // list. The caller gets only the new line, not the whole log.
  std::wstring html = toHtml(lines_.back());
  lineAdded();
  return html;
}

// The pointer is borrowed, and logs use it up to their destructor, so it must stay valid until
// another or null is attached. With null, lines stay in memory and serialize reports success.
void P2PLog::attachHistory(ProfileDatabase* database) { historyDatabase.store(database); }

P2PLog::P2PLog(const std::wstring& remoteAddress, const std::wstring& displayName, bool wholeHistory)
    : remoteAddress_(remoteAddress), displayName_(displayName), self_(std::make_shared<P2PLog*>(this)) {
  ProfileDatabase* database = historyDatabase.load();
  if (database == nullptr || remoteAddress_.empty()) return;
  const std::string address = toUtf8(remoteAddress_);
  if (!wholeHistory) {
    // The messages are not loaded here; the log only notes that there are some, so that header can
    // offer the link to them.
    earlierHistory_ = database->hasMessages(address);
    return;
  }
  std::vector<ProfileDatabase::MessageRow> rows;
  if (!database->loadMessages(address, rows)) return;
  for (const ProfileDatabase::MessageRow& row : rows) {
    Line line;
    // A stored kind outside the message range becomes a system line, whose text is treated as
    // plain text and escaped.
    line.kind = row.kind >= Incoming && row.kind <= OutgoingPrivate ? static_cast<Kind>(row.kind) : System;
    line.time = row.time;
    line.timestamp = (row.flags & 1) != 0;
    line.sender = fromUtf8(row.sender);
    line.text = fromUtf8(row.text);
    lines_.push_back(std::move(line));
  }
  // Loaded lines count as stored, or the next serialize would write them a second time. With 10
  // loaded and 2 added, it writes only those at index 10 and 11.
  stored_ = lines_.size();
}

P2PLog::~P2PLog() {
  // Dropped first, so a store still waiting in the queue finds its weak pointer expired and leaves
  // this object alone. The lines it would have written are stored by the next call.
  self_.reset();
  serialize();
}

void P2PLog::lineAdded() {
  // One queued store covers all lines added before it runs: three quick messages cause one write.
  if (storeQueued_ || remoteAddress_.empty() || historyDatabase.load() == nullptr) return;
  ActionQueue* queue = getMainActionQueue();
  // Without a queue the lines wait for the next serialize, at the latest the one in the
  // destructor.
  if (queue == nullptr) return;
  storeQueued_ = true;
  std::weak_ptr<P2PLog*> self = self_;
  queue->push_back(makeFunctor([self] {
    if (std::shared_ptr<P2PLog*> log = self.lock()) (*log)->serialize();
  }));
}

std::wstring P2PLog::addMessage(bool incoming, const std::wstring& text, bool timestamp) {
  const std::wstring sender = !incoming ? std::wstring(kOwnSender) : !displayName_.empty() ? displayName_ : remoteAddress_;
  return add(incoming ? Incoming : Outgoing, sender, text, timestamp);
}

bool P2PLog::serialize() {
  // Cleared even if the write fails, so that the next line can queue a new attempt.
  storeQueued_ = false;
  ProfileDatabase* database = historyDatabase.load();
  if (database == nullptr || remoteAddress_.empty() || stored_ >= lines_.size()) return true;
  std::vector<ProfileDatabase::MessageRow> rows;
  for (std::size_t i = stored_; i < lines_.size(); ++i) {
    ProfileDatabase::MessageRow row;
    row.kind = lines_[i].kind;
    row.flags = lines_[i].timestamp ? 1 : 0;
    row.time = lines_[i].time;
    row.sender = toUtf8(lines_[i].sender);
    row.text = toUtf8(lines_[i].text);
    rows.push_back(std::move(row));
  }
  if (!database->writeMessages(toUtf8(remoteAddress_), rows)) {
    VRQ_TRACE_ERROR("Cannot store the conversation history: " << database->getLastError());
    // stored_ is left as it was, so the next call tries the same lines again together with newer
    // ones.
    return false;
  }
  stored_ = lines_.size();
  return true;
}

void P2PLog::clear() {
  IMLog::clear();
  // Must go back with the emptied list. If it stayed at 10, the next ten new lines would count as
  // stored and not be written.
  stored_ = 0;
  earlierHistory_ = false;
  ProfileDatabase* database = historyDatabase.load();
  // Clearing also deletes the messages kept for this address, not just the lines in memory.
  if (database != nullptr && !remoteAddress_.empty()) database->deleteMessages(toUtf8(remoteAddress_));
}

std::wstring P2PLog::header() const {
  if (!earlierHistory_) return std::wstring();
  return std::wstring(L"<div class=\"history\"><a href=\"") + kFullHistoryLink + L"\">Show full history</a></div>";
}

std::wstring ChatLog::addIncomingSystemMessage(const std::wstring& text, bool timestamp) {
  return add(System, std::wstring(), text, timestamp);
}

std::wstring ChatLog::addIncomingUserMessage(const std::wstring& sender, const std::wstring& text, bool timestamp) {
  return add(Incoming, sender, text, timestamp);
}

std::wstring ChatLog::addIncomingPrivateMessage(const std::wstring& senderText, const std::wstring& text,
                                                bool timestamp) {
  return add(IncomingPrivate, senderText, text, timestamp);
}

std::wstring ChatLog::addOutgoingMessage(const std::wstring& text, bool timestamp) {
  return add(Outgoing, kOwnSender, text, timestamp);
}

std::wstring ChatLog::addOutgoingPrivateMessage(const std::list<std::wstring>& recipients, const std::wstring& text,
                                                bool timestamp) {
  // For recipients a and b the sender reads "Me (private to a, b)".
  std::wstring sender = std::wstring(kOwnSender) + L" (private to ";
  bool first = true;
  for (const std::wstring& recipient : recipients) {
    if (!first) sender += L", ";
    sender += recipient;
    first = false;
  }
  sender += L")";
  return add(OutgoingPrivate, sender, text, timestamp);
}

}  // namespace Data
}  // namespace VRQ
