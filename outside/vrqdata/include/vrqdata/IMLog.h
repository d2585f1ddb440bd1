#pragma once
// The conversation logs: the lines of a two-party conversation (P2PLog) or of
// a chat room and a broadcast (ChatLog). Each add stores the line and returns
// it as the HTML fragment the conversation window appends; getHtml gives the
// whole log for a refresh or an export. Lines are made on the UI thread.
//
// Line layout (the conversation window's style sheet styles the classes):
//   <div class="line KIND"><span class="time">[HH:MM:SS]</span> <span
//   class="sender">SENDER:</span> <span class="text">TEXT</span></div>
// KIND is one of in, out, in private, out private, system, error. The time
// span is there only when the line was added with time stamps. Every text
// that came from elsewhere (names, senders, recipients, titles, system texts)
// is escaped; only a message's own text is carried as HTML, and the HTML view
// cleans it before it is shown.
//
// The two-party history is kept per remote address in the profile database
// (attachHistory): `serialize` stores the lines not yet stored, and a P2PLog
// made with `wholeHistory` true starts with every stored line of the party.
// Lines are written behind, as the call log's are: each new line queues one
// store on the main action queue, which the UI thread runs after the work
// that added the line, so a run killed once a line is shown has it stored
// (the lines of a burst land in one transaction). Without a main queue
// (tests, before start-up) lines are stored at serialize and when the log goes.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace VRQ {
namespace Data {

class ProfileDatabase;

class IMLog {
 public:
  using Time = std::int64_t;  // seconds since 1970
  enum Kind { Incoming = 0, Outgoing = 1, System = 2, Error = 3, IncomingPrivate = 4, OutgoingPrivate = 5 };
  struct Line {
    Kind kind = System;
    Time time = 0;
    bool timestamp = false;
    std::wstring sender;  // plain text
    std::wstring text;    // HTML for messages, plain text otherwise
  };

  IMLog() = default;
  virtual ~IMLog() = default;
  IMLog(const IMLog&) = delete;
  IMLog& operator=(const IMLog&) = delete;

  // The whole log as HTML.
  virtual std::wstring getHtml() const;
  virtual void clear();
  // Writes the log as UTF-8 plain text (markup removed, entities decoded),
  // one line per entry: "[HH:MM:SS] Sender: text". The file is replaced
  // whole or left as it was; false when it could not be written.
  bool saveAsText(const std::wstring& fileName) const;
  std::wstring addErrorMessage(const std::wstring& title, const std::wstring& text, bool timestamp);

  const std::vector<Line>& getLines() const { return lines_; }
  static std::wstring toHtml(const Line& line);
  static std::wstring toText(const Line& line);

  // The clock of new lines; the system clock unless a test sets its own
  // (null restores it).
  static void setClock(Time (*clock)());

  // The sender of outgoing lines.
  static const wchar_t* const kOwnSender;  // "Me"

 protected:
  // Appends the line stamped now and returns its HTML.
  std::wstring add(Kind kind, const std::wstring& sender, const std::wstring& text, bool timestamp);
  // What comes before the lines in getHtml.
  virtual std::wstring header() const { return std::wstring(); }
  // Told after each line is appended.
  virtual void lineAdded() {}

  std::vector<Line> lines_;
};

// The conversation with one party.
class P2PLog : public IMLog {
 public:
  // With `wholeHistory`, the log starts with every stored line of the party;
  // otherwise empty, with a link to the full history when there is one.
  P2PLog(const std::wstring& remoteAddress, const std::wstring& displayName, bool wholeHistory);
  // Stores what is not stored yet.
  ~P2PLog() override;

  const std::wstring& getRemoteAddress() const { return remoteAddress_; }
  const std::wstring& getDisplayName() const { return displayName_; }

  // The sender of an incoming line is the party's display name (its address
  // when it has none).
  std::wstring addMessage(bool incoming, const std::wstring& text, bool timestamp);
  // Stores the lines not stored yet; false when the database refused them
  // (they stay pending for the next try).
  bool serialize();
  // Empties the log and forgets the party's stored history.
  void clear() override;

  // The profile database that keeps the histories (null: none kept).
  static void attachHistory(ProfileDatabase* database);

  // The link command that opens the full history.
  static const wchar_t* const kFullHistoryLink;  // "cmd://showFullHistory"

 protected:
  std::wstring header() const override;
  void lineAdded() override;

 private:
  std::wstring remoteAddress_;
  std::wstring displayName_;
  std::size_t stored_ = 0;  // lines_ before this index are in the database
  bool earlierHistory_ = false;
  bool storeQueued_ = false;
  // What a queued store reaches; reset first when the log goes.
  std::shared_ptr<P2PLog*> self_;
};

// The lines of a chat room or a broadcast; kept for the session only.
class ChatLog : public IMLog {
 public:
  // A line of the room itself (welcome, joins, topic changes): plain text.
  std::wstring addIncomingSystemMessage(const std::wstring& text, bool timestamp);
  std::wstring addIncomingUserMessage(const std::wstring& sender, const std::wstring& text, bool timestamp);
  // `senderText` is the whole sender part, such as "(private from Ann)".
  std::wstring addIncomingPrivateMessage(const std::wstring& senderText, const std::wstring& text, bool timestamp);
  std::wstring addOutgoingMessage(const std::wstring& text, bool timestamp);
  std::wstring addOutgoingPrivateMessage(const std::list<std::wstring>& recipients, const std::wstring& text,
                                         bool timestamp);
};

// HTML as plain text: tags removed (a line break for <br> and the end of a
// block), character references decoded.
std::wstring htmlToText(const std::wstring& html);

}  // namespace Data
}  // namespace VRQ
