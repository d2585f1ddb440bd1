#pragma once
// The tracing facility: named channels, entry/exit tracing of functions,
// per-thread stacks of traced scopes and back traces.

#include <atomic>
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

namespace VRQ {
namespace DbgMsg {

// One trace site. Filled by the site and passed by reference.
struct Locus {
  int channel;
  const char* file;
  int line;
  const char* function;
  const char* reserved;  // every site sets "??? ?? ????"; no output shows it
};

// The kind of a line: only its prefix, which the logger may show.
class LogLineType {
 public:
  explicit LogLineType(const std::string& text);
  const std::string& prefix() const { return prefix_; }
  static const LogLineType& LLT_Default();
  static const LogLineType& LLT_Level1();

 private:
  std::string prefix_;
};

// Receives finished lines, on the thread that wrote them.
class LineLogger {
 public:
  virtual void logLine(const std::string& line, const LogLineType& type) = 0;
  virtual ~LineLogger();
};

// The standard channels are registered first, so their ids are fixed.
constexpr int EntryId = 0;
constexpr int ErrorId = 1;
constexpr int AdvUserLogId = 2;

// A name registered beyond the registry's capacity gets -1, a channel that
// is never open.
int getChannelByName(const char* name);

namespace detail {
// Set while any channel is open: a closed trace point reads it and nothing else.
extern std::atomic<bool> anythingOpen;
bool isOpenOnThisThread(int channel);
}  // namespace detail

inline bool isOpen(int channel) {
  return detail::anythingOpen.load(std::memory_order_relaxed) && detail::isOpenOnThisThread(channel);
}

class StackLogger;

namespace detail {
// The calling thread's innermost scope, in the static TLS block: a closed
// trace point reaches it with one segment-relative access and no call.
extern __thread StackLogger* t_top __attribute__((tls_model("initial-exec")));
}  // namespace detail

// Scope object of a traced function: on the thread's stack while it lives,
// writes the exit line with the time spent when the scope was traced. The
// thread's stack is the chain of these objects through their outer links.
// While no channel is open, entering and leaving only link the scope in and
// out (inline): the site is a pointer to the trace point's constant record
// and the depth is counted only when something asks for it; the rest is
// out of line.
class StackLogger {
 public:
  // The site must outlive the scope (the trace macros keep it static).
  explicit StackLogger(const Locus* site) : site_(site), outer_(detail::t_top), traced(false) {
    detail::t_top = this;
    if (detail::anythingOpen.load(std::memory_order_relaxed)) enter();
  }
  // The same, writing the entry line when the scope is traced, with the
  // text `entry` streams into it (when given). Only the traced path writes,
  // out of line, so a closed trace point asks nothing more after linking
  // the scope in.
  struct EntryLine {};
  StackLogger(const Locus* site, EntryLine) : site_(site), outer_(detail::t_top), traced(false) {
    detail::t_top = this;
    if (detail::anythingOpen.load(std::memory_order_relaxed)) enterWithLine();
  }
  template <class Entry>
  StackLogger(const Locus* site, const Entry& entry) : site_(site), outer_(detail::t_top), traced(false) {
    detail::t_top = this;
    if (detail::anythingOpen.load(std::memory_order_relaxed)) enterWithLine(entry);
  }
  // A site made on the spot: kept in the scope itself.
  explicit StackLogger(const Locus& locus);
  ~StackLogger() {
    if (traced) leave();
    detail::t_top = outer_;
  }
  StackLogger(const StackLogger&) = delete;
  StackLogger& operator=(const StackLogger&) = delete;

  const Locus& site() const { return *site_; }
  operator const Locus&() const { return *site_; }
  const StackLogger* outer() const { return outer_; }
  // 1 for the outermost scope of the thread.
  std::size_t depth() const {
    std::size_t depth = 1;
    for (const StackLogger* scope = outer_; scope; scope = scope->outer_) ++depth;
    return depth;
  }

 private:
  const Locus* site_;
  StackLogger* outer_;

 public:
  bool traced;

 private:
  // Decides whether the scope is traced and starts its clock.
  void enter();
  // enter, then the entry line of a traced scope.
  void enterWithLine();
  template <class Entry>
  __attribute__((noinline, cold)) void enterWithLine(const Entry& entry);
  // Writes the exit line.
  void leave();

  long startSeconds_;
  long startMicroseconds_;
  Locus own_;
};

// One line under construction: the constructor writes the header, the site
// streams its text, the destructor hands the line to the logger.
class Tracer : public std::ostringstream {
 public:
  Tracer(const Locus& locus, LogLineType type);
  ~Tracer() override;
  Tracer(const Tracer&) = delete;
  Tracer& operator=(const Tracer&) = delete;

 private:
  LineLogger* const* destination_;
  LogLineType type_;
};

template <class Entry>
void StackLogger::enterWithLine(const Entry& entry) {
  enter();
  if (!traced) return;
  try {
    Tracer line(*site_, LogLineType::LLT_Default());
    entry(line);
  } catch (...) {
    // The scope is not made: it ends here, as its destructor would end it.
    leave();
    detail::t_top = outer_;
    throw;
  }
}

void printBackTrace();
// The calling thread's innermost traced scope (null when none): a plain
// read of thread-local state, safe inside a signal handler.
const StackLogger* currentScope();

void setAdditionalInformation(const std::string& info);
std::string getAdditionalInformation();

// A thread's additional information made only when something reads it (a
// back trace, a capture's text): most are never read.
class LazyInformation {
 public:
  // Not empty; the same object for the information's whole life.
  virtual const std::string& text() const = 0;

 protected:
  ~LazyInformation() = default;
};

// Shows `info` (when not empty) as the thread's additional information while
// it lives, without copying it; `info` must outlive it. Whatever the thread
// had before, or set meanwhile, is as before when it ends.
class ScopedAdditionalInformation {
 public:
  explicit ScopedAdditionalInformation(const std::string& info);
  explicit ScopedAdditionalInformation(const LazyInformation& info);
  ~ScopedAdditionalInformation();
  ScopedAdditionalInformation(const ScopedAdditionalInformation&) = delete;
  ScopedAdditionalInformation& operator=(const ScopedAdditionalInformation&) = delete;

 private:
  void lend();

  std::string saved_;
  const std::string* savedShown_;
  const LazyInformation* savedLazy_;
  bool lent_;
};

// The lazy information the calling thread shows now; null when it shows a
// plain text or nothing.
const LazyInformation* shownLazyInformation();
// The calling thread's traced scopes, innermost first (`out`'s storage reused).
void captureFrames(std::vector<Locus>& out);
// Appends the text DelayedStackTrace::captureText makes for `frames` taken on
// thread `threadId`, with `info` as the thread's information; `out` is cut
// to `limit`. Returns where the information's header starts.
std::size_t appendDelayedText(std::string& out, unsigned long threadId, const std::vector<Locus>& frames,
                              const std::string& info, std::size_t limit);

// A snapshot of the calling thread's traced scopes, turned into text later.
class DelayedStackTrace {
 public:
  DelayedStackTrace();
  std::string toString() const;
  // The text toString gives for a snapshot taken now, made at once; cut to
  // `limit` characters (the oldest causes go first).
  static std::string captureText(std::size_t limit = std::string::npos);
  // The same text into `out` (its storage reused).
  static void captureText(std::string& out, std::size_t limit);

 private:
  std::vector<Locus> frames_;  // innermost first
  std::string additionalInformation_;
  unsigned long threadId_;
};

// Channel set-up. The text is a list of items separated by commas, semicolons
// or blanks:
//   NAME         open the channel NAME (registered when new)
//   -NAME        close it
//   *            open every channel, including those registered later
//   depth=N      trace scopes only down to depth N (-1: no limit)
//   marks=numbered | marks=repeated   style of the ENTRY depth marker
//   log=stderr | log=none             default line logger (stderr when the
//                                     text opens anything and none is set)
// A null or empty text changes nothing.
void initChannels(const char* text);
void setAdvUserLogDest(LineLogger* logger);
// The default slot; initChannels fills it with the stderr logger on request.
void setDefaultLogDest(LineLogger* logger);
LineLogger* getDefaultLogDest();

// Test and set-up hooks for the registry's settings.
void setDepthLimit(int limit);
void setRepeatedDepthMarks(bool repeated);
void closeAllChannels();
void setChannelOpen(int channel, bool open);

// The calling thread's id as trace lines show it (the kernel thread id).
unsigned long currentThreadId();
// "VRQ::Functor::operator ()" from a compiler's decorated function signature.
// The result is interned and lives until the process ends.
const char* qualifiedFunctionName(const char* prettyFunction);

}  // namespace DbgMsg

// Wide text in a narrow line, converted under the current locale.
std::ostream& operator<<(std::ostream& os, const wchar_t* text);
std::ostream& operator<<(std::ostream& os, const std::wstring& text);

}  // namespace VRQ

#define VRQ_DBG_FUNCTION_NAME_ __PRETTY_FUNCTION__

// The trace point's constant record, made once.
#define VRQ_TRACE_SITE_(name)                                                                          \
  static const ::VRQ::DbgMsg::Locus name {                                                             \
    ::VRQ::DbgMsg::EntryId, __FILE__, __LINE__, ::VRQ::DbgMsg::qualifiedFunctionName(__PRETTY_FUNCTION__), \
        "??? ?? ????"                                                                                  \
  }

// Function prologue: a traced scope on ENTRY with its entry line.
#define VRQ_TRACE_FUNCTION()                                 \
  VRQ_TRACE_SITE_(vrqTraceSite_);                            \
  ::VRQ::DbgMsg::StackLogger vrqStackLogger_(&vrqTraceSite_, ::VRQ::DbgMsg::StackLogger::EntryLine())

// Function prologue whose entry line carries a text (the arguments).
#define VRQ_TRACE_FUNCTION_ARGS(text)                                                 \
  VRQ_TRACE_SITE_(vrqTraceSite_);                                                     \
  ::VRQ::DbgMsg::StackLogger vrqStackLogger_(&vrqTraceSite_, [&](std::ostream& vrqOut_) { \
    using ::VRQ::operator<<;                                                          \
    vrqOut_ << text;                                                                  \
  })

// One line on a channel, with a line type; no text is built when it is closed.
#define VRQ_TRACE_TYPED(channelId, lineType, text)                                                            \
  do {                                                                                                        \
    if (::VRQ::DbgMsg::isOpen(channelId)) {                                                                   \
      static const char* const vrqTraceFunctionName_ =                                                        \
          ::VRQ::DbgMsg::qualifiedFunctionName(__PRETTY_FUNCTION__);                                          \
      ::VRQ::DbgMsg::Tracer vrqTracer_(                                                                       \
          ::VRQ::DbgMsg::Locus{(channelId), __FILE__, __LINE__, vrqTraceFunctionName_, "??? ?? ????"}, (lineType)); \
      using ::VRQ::operator<<;                                                                                \
      vrqTracer_ << text;                                                                                     \
    }                                                                                                         \
  } while (0)

#define VRQ_TRACE(channelId, text) VRQ_TRACE_TYPED(channelId, ::VRQ::DbgMsg::LogLineType::LLT_Default(), text)
#define VRQ_TRACE_ERROR(text) VRQ_TRACE(::VRQ::DbgMsg::ErrorId, text)
