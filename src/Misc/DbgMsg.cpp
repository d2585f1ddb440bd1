#include "Misc/DbgMsg.h"

#include <ace/OS_NS_sys_time.h>
#include <ace/RW_Thread_Mutex.h>
#include <ace/Guard_T.h>
#include <ace/Thread_Mutex.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iomanip>
#include <set>

#include "Misc/StderrLineLogger.h"
#include "Misc/ThreadLocalUntilEnd.h"

namespace VRQ {
namespace DbgMsg {

namespace detail {
std::atomic<bool> anythingOpen{false};
__thread StackLogger* t_top __attribute__((tls_model("initial-exec"))) = nullptr;
}  // namespace detail

namespace {

// Per-thread state, in the static TLS block: a trace point reaches it with
// one segment-relative access, no lookup.
#define VRQ_DBG_TLS __attribute__((tls_model("initial-exec"))) thread_local
using detail::t_top;
VRQ_DBG_TLS bool t_tracingAllowed = true;

// The thread's own text, and what back traces show: the own text, or one a
// ScopedAdditionalInformation lends for a while. Code that runs after the
// thread's own storage went (a static object destroyed at exit running a
// functor) finds none and shows an empty text.
struct OwnInformation {};
std::string* ownAdditionalInformation() { return threadLocalUntilEnd<std::string, OwnInformation>(); }
VRQ_DBG_TLS const std::string* t_shownInformation = nullptr;
VRQ_DBG_TLS const LazyInformation* t_shownLazy = nullptr;

const std::string& additionalInformationOfThread() {
  static const std::string none;
  if (t_shownLazy) return t_shownLazy->text();
  if (t_shownInformation) return *t_shownInformation;
  const std::string* own = ownAdditionalInformation();
  return own ? *own : none;
}

// Channel flags live in a fixed array so that a reader never meets storage
// that a registering thread moves.
constexpr std::size_t MaxChannels = 512;

struct ChannelRegistry {
  std::vector<std::string> names;  // guarded by channelLock
  std::atomic<bool> enabled[MaxChannels] = {};
  std::atomic<bool> repeatedMarks{true};
  std::atomic<int> depthLimit{-1};
  std::atomic<unsigned> widestName{0};
  LineLogger* defaultLogger = nullptr;
  LineLogger* advUserLogger = nullptr;
  ACE_RW_Thread_Mutex loggerLock;
  ACE_Thread_Mutex channelLock;
  bool openNewChannels = false;  // guarded by channelLock

  ChannelRegistry() { names = {"ENTRY", "ERROR", "ADVUSERLOG"}; }

  // Called with channelLock held after any flag changed.
  void refreshAnythingOpen() {
    bool any = openNewChannels;
    for (std::size_t i = 0; i < names.size() && !any; ++i) any = enabled[i].load(std::memory_order_relaxed);
    detail::anythingOpen.store(any, std::memory_order_relaxed);
  }

  void setOpen(int channel, bool open) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= names.size()) return;
    enabled[channel].store(open, std::memory_order_relaxed);
    refreshAnythingOpen();
  }
};

// Never destroyed: threads and static destructors may still trace while the
// process exits, and a destroyed registry would crash them.
ChannelRegistry& registry() {
  static ChannelRegistry* r = new ChannelRegistry;
  return *r;
}

void writeThreadId(std::ostream& os, unsigned long id) {
  os << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << id << std::dec << std::nouppercase
     << std::setfill(' ');
}

// Back traces are formatted without streams: a queue formats one at every push.

// Upper-case hexadecimal, at least four digits.
void appendThreadId(std::string& out, unsigned long id) {
  char digits[2 * sizeof id];
  int n = 0;
  do {
    digits[n++] = "0123456789ABCDEF"[id & 0xF];
    id >>= 4;
  } while (id != 0);
  for (int pad = n; pad < 4; ++pad) out += '0';
  while (n > 0) out += digits[--n];
}

std::string threadIdText(unsigned long id) {
  std::string text;
  appendThreadId(text, id);
  return text;
}

void appendNumber(std::string& out, long value, int width) {
  char digits[24];
  auto done = std::to_chars(digits, digits + sizeof digits, value);
  for (long pad = width - (done.ptr - digits); pad > 0; --pad) out += ' ';
  out.append(digits, done.ptr);
}

// "[ 3] function()    <file:line>"
void appendFrameLine(std::string& out, std::size_t number, const Locus& l) {
  out += '[';
  appendNumber(out, static_cast<long>(number), 2);
  out += "] ";
  out += l.function ? l.function : "";
  out += "()    <";
  out += l.file ? l.file : "";
  out += ':';
  appendNumber(out, l.line, 0);
  out += '>';
}

std::string frameLine(std::size_t number, const Locus& l) {
  std::string line;
  appendFrameLine(line, number, l);
  return line;
}

void appendDelayedHeader(std::string& out, unsigned long threadId) {
  out += "Delayed stack trace for thread ";
  appendThreadId(out, threadId);
  out += '\n';
}

const char kInformationHeader[] = "Additional information: \n";

// Appends the information under its header; `out` is cut to `limit`.
void appendAdditionalInformation(std::string& out, const std::string& info,
                                 std::size_t limit = std::string::npos) {
  if (!info.empty() && out.size() < limit) {
    out += kInformationHeader;
    if (out.size() < limit) out.append(info, 0, limit - out.size());
  }
  if (out.size() > limit) out.resize(limit);
}

VRQ_DBG_TLS unsigned long t_threadId = 0;

void forgetThreadIdInChild() { t_threadId = 0; }

struct FlagSuspender {
  FlagSuspender() : saved_(t_tracingAllowed) { t_tracingAllowed = false; }
  ~FlagSuspender() { t_tracingAllowed = saved_; }
  bool saved_;
};

}  // namespace

LogLineType::LogLineType(const std::string& text) : prefix_(text == "\t" ? "    " : "[" + text + "] ") {}

const LogLineType& LogLineType::LLT_Default() {
  static const LogLineType* t = new LogLineType("\t");
  return *t;
}

const LogLineType& LogLineType::LLT_Level1() {
  static const LogLineType* t = new LogLineType("Level1");
  return *t;
}

LineLogger::~LineLogger() = default;

int getChannelByName(const char* name) {
  ChannelRegistry& r = registry();
  ACE_Guard<ACE_Thread_Mutex> guard(r.channelLock);
  for (std::size_t i = 0; i < r.names.size(); ++i) {
    if (r.names[i] == name) return static_cast<int>(i);
  }
  if (r.names.size() >= MaxChannels) return -1;
  r.names.push_back(name);
  r.enabled[r.names.size() - 1].store(r.openNewChannels, std::memory_order_relaxed);
  return static_cast<int>(r.names.size() - 1);
}

namespace detail {
bool isOpenOnThisThread(int channel) {
  return channel >= 0 && static_cast<std::size_t>(channel) < MaxChannels &&
         registry().enabled[channel].load(std::memory_order_relaxed) && t_tracingAllowed;
}
}  // namespace detail

unsigned long currentThreadId() {
  if (t_threadId == 0) {
    // A forked child is another thread: it asks again.
    static const int registered = ::pthread_atfork(nullptr, nullptr, &forgetThreadIdInChild);
    (void)registered;
    t_threadId = static_cast<unsigned long>(::syscall(SYS_gettid));
  }
  return t_threadId;
}

StackLogger::StackLogger(const Locus& locus)
    : site_(&own_), outer_(detail::t_top), traced(false), own_(locus) {
  detail::t_top = this;
  if (detail::anythingOpen.load(std::memory_order_relaxed)) enter();
}

void StackLogger::enterWithLine() {
  enterWithLine([](std::ostream&) {});
}

void StackLogger::enter() {
  if (!detail::isOpenOnThisThread(site_->channel)) return;
  int limit = registry().depthLimit.load(std::memory_order_relaxed);
  traced = limit < 0 || depth() <= static_cast<std::size_t>(limit);
  if (traced) {
    ACE_Time_Value now = ACE_OS::gettimeofday();
    startSeconds_ = now.sec();
    startMicroseconds_ = now.usec();
  }
}

void StackLogger::leave() {
  ACE_Time_Value now = ACE_OS::gettimeofday();
  long seconds = static_cast<long>(now.sec()) - startSeconds_;
  long micro = static_cast<long>(now.usec()) - startMicroseconds_;
  // Wraps after about 35 minutes, as a 32-bit count of microseconds does.
  auto usec = static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds * 1000000L + micro));
  Tracer t(*site_, LogLineType::LLT_Default());
  t << "<ret Time:" << usec << " usec>";
}

Tracer::Tracer(const Locus& locus, LogLineType type) : destination_(nullptr), type_(std::move(type)) {
  ChannelRegistry& r = registry();
  bool advInstalled;
  {
    ACE_Read_Guard<ACE_RW_Thread_Mutex> guard(r.loggerLock);
    advInstalled = r.advUserLogger != nullptr;
  }
  if (locus.channel == AdvUserLogId && advInstalled) {
    destination_ = &r.advUserLogger;
    return;
  }
  destination_ = advInstalled ? &r.advUserLogger : &r.defaultLogger;

  std::string name;
  {
    ACE_Guard<ACE_Thread_Mutex> guard(r.channelLock);
    if (locus.channel >= 0 && static_cast<std::size_t>(locus.channel) < r.names.size()) name = r.names[locus.channel];
  }
  unsigned widest = r.widestName.load(std::memory_order_relaxed);
  while (name.size() > widest && !r.widestName.compare_exchange_weak(widest, static_cast<unsigned>(name.size()))) {
  }
  widest = std::max<unsigned>(widest, static_cast<unsigned>(name.size()));

  std::ostream& os = *this;
  os << '[';
  writeThreadId(os, currentThreadId());
  os << "] " << std::left << std::setw(static_cast<int>(widest)) << name << std::right << '>';
  if (locus.channel == EntryId) {
    std::size_t depth = t_top ? t_top->depth() : 0;
    if (r.repeatedMarks.load(std::memory_order_relaxed)) {
      if (depth > 1) os << std::string(depth - 1, '>');
    } else {
      os << '[' << std::setw(2) << depth << ']';
    }
  }
  os << ' ' << (locus.file ? locus.file : "") << ':' << locus.line << " (" << (locus.function ? locus.function : "")
     << ") ";
}

Tracer::~Tracer() {
  FlagSuspender suspend;
  ChannelRegistry& r = registry();
  ACE_Read_Guard<ACE_RW_Thread_Mutex> guard(r.loggerLock);
  if (destination_ && *destination_) (*destination_)->logLine(str(), type_);
}

const StackLogger* currentScope() { return t_top; }

void printBackTrace() {
  FlagSuspender suspend;
  ChannelRegistry& r = registry();
  ACE_Read_Guard<ACE_RW_Thread_Mutex> guard(r.loggerLock);
  LineLogger* receiver = r.advUserLogger ? r.advUserLogger : r.defaultLogger;
  if (!receiver) return;
  const LogLineType& type = LogLineType::LLT_Default();
  receiver->logLine("Stack trace for thread " + threadIdText(currentThreadId()), type);
  std::size_t depth = t_top ? t_top->depth() : 0;
  for (const StackLogger* frame = t_top; frame; frame = frame->outer())
    receiver->logLine(frameLine(depth--, *frame), type);
  const std::string& info = additionalInformationOfThread();
  if (!info.empty()) {
    receiver->logLine("Additional information: ", type);
    receiver->logLine(info, type);
  }
}

void setAdditionalInformation(const std::string& info) {
  if (std::string* own = ownAdditionalInformation()) *own = info;
  t_shownInformation = nullptr;
  t_shownLazy = nullptr;
}

ScopedAdditionalInformation::ScopedAdditionalInformation(const std::string& info)
    : savedShown_(t_shownInformation), savedLazy_(t_shownLazy), lent_(!info.empty()) {
  std::string* own = ownAdditionalInformation();
  if (own == nullptr) {
    // Too late in the thread's life to show anything.
    lent_ = false;
    return;
  }
  if (!lent_) {
    // Most functors carry no text into a thread that shows none: nothing to
    // save, and only an empty text to restore.
    if (own->empty()) {
      // What an outer scope lends stays shown, and is shown again after
      // this one (it is not made into text only to be kept).
      lent_ = t_shownInformation != nullptr || t_shownLazy != nullptr;
      return;
    }
    saved_ = additionalInformationOfThread();
    return;
  }
  lend();
  t_shownInformation = &info;
}

ScopedAdditionalInformation::ScopedAdditionalInformation(const LazyInformation& info)
    : savedShown_(t_shownInformation), savedLazy_(t_shownLazy), lent_(true) {
  if (ownAdditionalInformation() == nullptr) {
    lent_ = false;
    return;
  }
  lend();
  t_shownLazy = &info;
}

// Lent, not copied: the text is shown from where it is (or made there when
// read). What the thread had is kept as it was, lent or its own.
void ScopedAdditionalInformation::lend() {
  saved_.swap(*ownAdditionalInformation());
  t_shownInformation = nullptr;
  t_shownLazy = nullptr;
}

const LazyInformation* shownLazyInformation() { return t_shownLazy; }

void captureFrames(std::vector<Locus>& out) {
  out.clear();
  for (const StackLogger* frame = t_top; frame; frame = frame->outer()) out.push_back(*frame);
}

std::size_t appendDelayedText(std::string& out, unsigned long threadId, const std::vector<Locus>& frames,
                              const std::string& info, std::size_t limit) {
  out.reserve(out.size() + std::min(limit, 64 + 96 * frames.size() +
                                               (info.empty() ? 0 : sizeof kInformationHeader + info.size())));
  appendDelayedHeader(out, threadId);
  std::size_t depth = frames.size();
  for (const Locus& frame : frames) {
    appendFrameLine(out, depth--, frame);
    out += '\n';
  }
  const std::size_t own = out.size();
  appendAdditionalInformation(out, info, limit);
  return own;
}

ScopedAdditionalInformation::~ScopedAdditionalInformation() {
  if (std::string* own = ownAdditionalInformation()) {
    if (saved_.empty()) {
      // The common case, where there was nothing to show before: emptied in
      // place (a text set meanwhile goes).
      own->clear();
    } else {
      own->swap(saved_);
    }
  }
  t_shownInformation = lent_ ? savedShown_ : nullptr;
  t_shownLazy = lent_ ? savedLazy_ : nullptr;
}

std::string getAdditionalInformation() { return additionalInformationOfThread(); }

DelayedStackTrace::DelayedStackTrace() : threadId_(currentThreadId()) {
  if (t_top) frames_.reserve(t_top->depth());
  for (const StackLogger* frame = t_top; frame; frame = frame->outer()) frames_.push_back(*frame);
  additionalInformation_ = additionalInformationOfThread();
}

std::string DelayedStackTrace::toString() const {
  std::string text;
  appendDelayedHeader(text, threadId_);
  std::size_t n = frames_.size();
  for (std::size_t i = 0; i < n; ++i) {
    appendFrameLine(text, n - i, frames_[i]);
    text += '\n';
  }
  appendAdditionalInformation(text, additionalInformation_);
  return text;
}

std::string DelayedStackTrace::captureText(std::size_t limit) {
  std::string text;
  captureText(text, limit);
  return text;
}

void DelayedStackTrace::captureText(std::string& text, std::size_t limit) {
  const std::string& info = additionalInformationOfThread();
  text.clear();
  std::size_t depth = t_top ? t_top->depth() : 0;
  // Made once at its final size: the information a periodic timer carries
  // from its earlier runs can fill the whole limit.
  text.reserve(std::min(limit, 64 + 96 * depth + (info.empty() ? 0 : sizeof kInformationHeader + info.size())));
  appendDelayedHeader(text, currentThreadId());
  for (const StackLogger* frame = t_top; frame; frame = frame->outer()) {
    appendFrameLine(text, depth--, *frame);
    text += '\n';
  }
  appendAdditionalInformation(text, info, limit);
}

void initChannels(const char* text) {
  if (!text || !*text) return;
  ChannelRegistry& r = registry();
  bool openedAny = false;
  std::string logChoice;
  std::string all(text);
  std::size_t pos = 0;
  while (pos <= all.size()) {
    std::size_t end = all.find_first_of(",; \t", pos);
    if (end == std::string::npos) end = all.size();
    std::string item = all.substr(pos, end - pos);
    pos = end + 1;
    if (item.empty()) continue;
    if (item.rfind("depth=", 0) == 0) {
      setDepthLimit(std::atoi(item.c_str() + 6));
    } else if (item == "marks=numbered") {
      setRepeatedDepthMarks(false);
    } else if (item == "marks=repeated") {
      setRepeatedDepthMarks(true);
    } else if (item.rfind("log=", 0) == 0) {
      logChoice = item.substr(4);
    } else if (item == "*") {
      ACE_Guard<ACE_Thread_Mutex> guard(r.channelLock);
      for (std::size_t i = 0; i < r.names.size(); ++i) r.enabled[i].store(true, std::memory_order_relaxed);
      r.openNewChannels = true;
      r.refreshAnythingOpen();
      openedAny = true;
    } else if (item[0] == '-') {
      setChannelOpen(getChannelByName(item.c_str() + 1), false);
    } else {
      setChannelOpen(getChannelByName(item.c_str()), true);
      openedAny = true;
    }
  }
  if (logChoice == "none") {
    setDefaultLogDest(nullptr);
  } else if (logChoice == "stderr" || (openedAny && !getDefaultLogDest())) {
    setDefaultLogDest(&StderrLineLogger::instance());
  }
}

void setAdvUserLogDest(LineLogger* logger) {
  ChannelRegistry& r = registry();
  ACE_Write_Guard<ACE_RW_Thread_Mutex> guard(r.loggerLock);
  r.advUserLogger = logger;
}

void setDefaultLogDest(LineLogger* logger) {
  ChannelRegistry& r = registry();
  ACE_Write_Guard<ACE_RW_Thread_Mutex> guard(r.loggerLock);
  r.defaultLogger = logger;
}

LineLogger* getDefaultLogDest() {
  ChannelRegistry& r = registry();
  ACE_Read_Guard<ACE_RW_Thread_Mutex> guard(r.loggerLock);
  return r.defaultLogger;
}

void setDepthLimit(int limit) { registry().depthLimit.store(limit, std::memory_order_relaxed); }

void setRepeatedDepthMarks(bool repeated) { registry().repeatedMarks.store(repeated, std::memory_order_relaxed); }

void closeAllChannels() {
  ChannelRegistry& r = registry();
  ACE_Guard<ACE_Thread_Mutex> guard(r.channelLock);
  for (std::size_t i = 0; i < r.names.size(); ++i) r.enabled[i].store(false, std::memory_order_relaxed);
  r.openNewChannels = false;
  r.refreshAnythingOpen();
}

void setChannelOpen(int channel, bool open) {
  ChannelRegistry& r = registry();
  ACE_Guard<ACE_Thread_Mutex> guard(r.channelLock);
  r.setOpen(channel, open);
}

namespace {

// Strips the return type, the parameter list and gcc's "[with ...]" suffix.
std::string stripSignature(const std::string& pretty) {
  std::string s = pretty;
  std::size_t with = s.find(" [with ");
  if (with != std::string::npos) s.erase(with);
  // The parameter list is the last top-level "(...)"; qualifiers may follow it.
  std::size_t close = s.rfind(')');
  if (close == std::string::npos) return s;
  int depth = 0;
  std::size_t open = std::string::npos;
  for (std::size_t i = close + 1; i-- > 0;) {
    if (s[i] == ')') ++depth;
    else if (s[i] == '(' && --depth == 0) {
      open = i;
      break;
    }
  }
  if (open == std::string::npos) return s;
  std::string name = s.substr(0, open);
  // "operator()" keeps its own parentheses: they were not the parameter list.
  if (name.size() >= 8 && name.compare(name.size() - 8, 8, "operator") == 0) {
    name += "()";
  }
  // The return type ends at the last blank outside template brackets and
  // parentheses (clang's "(anonymous namespace)" has a blank of its own).
  int angle = 0;
  int paren = 0;
  std::size_t start = 0;
  std::size_t opPos = name.find("operator");
  std::size_t limit = opPos == std::string::npos ? name.size() : opPos;
  for (std::size_t i = 0; i < limit; ++i) {
    if (name[i] == '<') ++angle;
    else if (name[i] == '>') --angle;
    else if (name[i] == '(') ++paren;
    else if (name[i] == ')') --paren;
    else if (name[i] == ' ' && angle == 0 && paren == 0) start = i + 1;
  }
  // clang writes a returned pointer or reference against the name ("T *f()").
  while (start < name.size() && (name[start] == '*' || name[start] == '&')) ++start;
  name = name.substr(start);
  std::size_t op = name.find("operator()");
  if (op != std::string::npos) name.replace(op, 10, "operator ()");
  return name;
}

}  // namespace

const char* qualifiedFunctionName(const char* prettyFunction) {
  static ACE_Thread_Mutex* lock = new ACE_Thread_Mutex;
  static std::set<std::string>* names = new std::set<std::string>;
  std::string name = stripSignature(prettyFunction ? prettyFunction : "");
  ACE_Guard<ACE_Thread_Mutex> guard(*lock);
  return names->insert(name).first->c_str();
}

}  // namespace DbgMsg

std::ostream& operator<<(std::ostream& os, const wchar_t* text) {
  if (!text) return os << "<NULL>";
  std::mbstate_t state{};
  const wchar_t* src = text;
  std::size_t len = std::wcsrtombs(nullptr, &src, 0, &state);
  if (len == static_cast<std::size_t>(-1)) return os << "<Unicode Conversion error>";
  std::string out(len, '\0');
  state = std::mbstate_t{};
  src = text;
  std::wcsrtombs(&out[0], &src, len, &state);
  return os << out;
}

std::ostream& operator<<(std::ostream& os, const std::wstring& text) { return os << text.c_str(); }

}  // namespace VRQ
