#include "Misc/Functor.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/ThreadLocalUntilEnd.h"
#include "Misc/VRQException.h"

namespace VRQ {

std::atomic<bool> Functor::nullPointerDetected{false};

Functor::Executor::~Executor() = default;

namespace {

// A burst handed to another thread made an executor on the pushing thread
// and freed it on the running one for every functor, and glibc gives a block
// back to the arena it came from: both threads took that arena's lock, and
// moved its lines between their processors, once per functor. So each
// thread keeps the small blocks it frees for its own next executors, and
// threads trade them in runs through a depot, one lock for a run. Every
// block is an ordinary allocation of its class's size, so one can always be
// given back to the allocator alone.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 8;  // blocks up to 128 bytes
constexpr std::size_t kRun = 16;
// For each class: a burst of 1,000 functors run after it was pushed gives
// back most of its blocks.
constexpr std::size_t kDepotRuns = 64;

struct FreeBlock {
  FreeBlock* next;
};

struct ExecutorDepot {
  std::mutex mutex;
  FreeBlock* runs[kClasses][kDepotRuns];  // each a chain of kRun blocks
  std::size_t count[kClasses];
};
// Trivially destroyed, so that threads ending after the statics still find it.
ExecutorDepot executorDepot;

void freeChain(FreeBlock* block) {
  while (block != nullptr) ::operator delete(std::exchange(block, block->next));
}

struct ExecutorCache {
  FreeBlock* free[kClasses] = {};
  std::size_t count[kClasses] = {};
  ~ExecutorCache() {
    for (FreeBlock* chain : free) freeChain(chain);
  }
};

std::size_t sizeClass(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer sees a kept block's reuse as nothing wrong.
  (void)size;
  return kClasses;
#else
  return size == 0 ? 0 : (size - 1) / kGrain;
#endif
}

}  // namespace

void* Functor::Executor::operator new(std::size_t size) {
  const std::size_t c = sizeClass(size);
  if (c >= kClasses) return ::operator new(size);
  if (ExecutorCache* cache = threadLocalUntilEnd<ExecutorCache>()) {
    if (FreeBlock* block = cache->free[c]) {
      cache->free[c] = block->next;
      --cache->count[c];
      return block;
    }
    FreeBlock* run = nullptr;
    {
      std::lock_guard<std::mutex> lock(executorDepot.mutex);
      if (executorDepot.count[c] != 0) run = executorDepot.runs[c][--executorDepot.count[c]];
    }
    if (run != nullptr) {
      cache->free[c] = run->next;
      cache->count[c] = kRun - 1;
      return run;
    }
  }
  return ::operator new((c + 1) * kGrain);
}

void Functor::Executor::operator delete(void* block, std::size_t size) {
  const std::size_t c = sizeClass(size);
  ExecutorCache* cache = c < kClasses ? threadLocalUntilEnd<ExecutorCache>() : nullptr;
  if (cache == nullptr) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = cache->free[c];
  cache->free[c] = freed;
  if (++cache->count[c] < 2 * kRun) return;
  // The newest run goes to the depot; the thread keeps the rest.
  FreeBlock* last = freed;
  for (std::size_t i = 1; i < kRun; ++i) last = last->next;
  cache->free[c] = last->next;
  cache->count[c] -= kRun;
  last->next = nullptr;
  {
    std::lock_guard<std::mutex> lock(executorDepot.mutex);
    if (executorDepot.count[c] < kDepotRuns) {
      executorDepot.runs[c][executorDepot.count[c]++] = freed;
      return;
    }
  }
  freeChain(freed);
}

namespace {

std::string demangled(const char* name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && text ? text : name;
  std::free(text);
  return result;
}

struct CaptureScratch {};
struct LatestCapture {};

bool sameFrames(const std::vector<DbgMsg::Locus>& a, const std::vector<DbgMsg::Locus>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].function != b[i].function || a[i].file != b[i].file || a[i].line != b[i].line) return false;
  return true;
}

// A chain of causes longer than this is carried as its text: a periodic
// chain that never reaches one text would otherwise keep every link.
constexpr std::size_t kLongestChain = 16;

}  // namespace

// What a capture saw: the thread's traced scopes and what it was running
// for, the creation stack of the functor it ran (shared) or a text. Most
// are never read, so the text is made on the first read, once.
class Functor::CreationStack final : public DbgMsg::LazyInformation {
 public:
  CreationStack(unsigned long thread, const std::vector<DbgMsg::Locus>& frames,
                std::shared_ptr<const CreationStack> cause, std::string info)
      : thread_(thread),
        frames_(frames),
        cause_(std::move(cause)),
        info_(std::move(info)),
        chain_(cause_ ? cause_->chain_ + 1 : 0) {}

  const std::string& text() const override {
    std::call_once(made_, [this] {
      const std::string& carried = carriedText();
      const std::size_t own = DbgMsg::appendDelayedText(text_, thread_, frames_, carried, kCreationStackLimit);
      carriedFrom_ = carried.empty() ? kCreationStackLimit
                                     : std::min(kCreationStackLimit, own + sizeof kHeader - 1);
    });
    return text_;
  }

  // Whether a capture on `thread` of `frames`, carrying `cause` or else
  // `info`, makes this text: its own part is the same, and what it carries
  // agrees as far as the limit lets it show.
  bool madeBy(unsigned long thread, const std::vector<DbgMsg::Locus>& frames,
              const std::shared_ptr<const CreationStack>& cause, const std::string& info) const {
    if (thread != thread_ || !sameFrames(frames, frames_)) return false;
    if (cause != nullptr ? cause == cause_ : cause_ == nullptr && info == info_) return true;
    // The cause's text begins with its thread.
    if (cause != nullptr && cause_ != nullptr && cause->thread_ != cause_->thread_) return false;
    const std::string& theirs = cause != nullptr ? cause->text() : info;
    const std::string& mine = carriedText();
    text();
    if (theirs.empty() != mine.empty()) return false;
    const std::size_t shown = kCreationStackLimit - carriedFrom_;
    return theirs.compare(0, shown, mine, 0, shown) == 0;
  }

  // A capture made while this one runs, from the same scopes on the same
  // thread, that makes this very text: a periodic timer re-armed from its
  // own run, once its chain of causes fills the limit.
  bool remadeBy(unsigned long thread, const std::vector<DbgMsg::Locus>& frames) const {
    if (fixedPoint_.load(std::memory_order_relaxed)) return thread == thread_ && sameFrames(frames, frames_);
    if (!madeBy(thread, frames, cause_, info_)) return false;
    const std::string& mine = carriedText();
    const std::size_t shown = kCreationStackLimit - carriedFrom_;
    if (mine.empty() || text().compare(0, shown, mine, 0, shown) != 0) return false;
    fixedPoint_.store(true, std::memory_order_relaxed);
    return true;
  }

  std::size_t chain() const { return chain_; }

 private:
  static constexpr char kHeader[] = "Additional information: \n";

  const std::string& carriedText() const { return cause_ ? cause_->text() : info_; }

  const unsigned long thread_;
  const std::vector<DbgMsg::Locus> frames_;
  const std::shared_ptr<const CreationStack> cause_;
  const std::string info_;
  const std::size_t chain_;
  mutable std::once_flag made_;
  mutable std::string text_;
  // Where the carried text starts in text_ (the limit when none shows).
  mutable std::size_t carriedFrom_ = 0;
  mutable std::atomic<bool> fixedPoint_{false};
};

namespace {

// The creation stack of the functor this thread runs, held by the run itself
// (a functor may be destroyed by its own work).
thread_local const std::shared_ptr<const Functor::CreationStack>* t_runningStack = nullptr;

}  // namespace

Functor::Functor() : executor_(nullptr) {}

// The report quotes the condition as written: keep it unformatted.
// clang-format off
Functor::Functor(Executor* executor) : executor_(executor) { VRQ_ASSERT(0!=executor_); }
// clang-format on

Functor::Functor(const Functor& other)
    : executor_(other.executor_ ? other.executor_->clone() : nullptr), creationStack_(other.creationStack_) {}

Functor::Functor(Functor&& other) noexcept
    : executor_(std::exchange(other.executor_, nullptr)), creationStack_(std::move(other.creationStack_)) {}

Functor& Functor::operator=(const Functor& other) {
  if (this != &other) {
    Functor copy(other);
    swap(copy);
  }
  return *this;
}

Functor& Functor::operator=(Functor&& other) noexcept {
  if (this != &other) {
    Functor taken(std::move(other));
    swap(taken);
  }
  return *this;
}

Functor::~Functor() { delete executor_; }

void Functor::swap(Functor& other) noexcept {
  std::swap(executor_, other.executor_);
  creationStack_.swap(other.creationStack_);
}

void Functor::operator()() const {
  if (!executor_) return;
  VRQ_TRACE_FUNCTION();
  if (!creationStack_) {
    // Nothing of its own to show: what the thread shows stays.
    DbgMsg::ScopedAdditionalInformation info(std::string{});
    executor_->execute();
    return;
  }
  const std::shared_ptr<const CreationStack> stack = creationStack_;
  DbgMsg::ScopedAdditionalInformation info(*stack);
  const std::shared_ptr<const CreationStack>* const outer = t_runningStack;
  t_runningStack = &stack;
  struct Restore {
    const std::shared_ptr<const CreationStack>* outer;
    ~Restore() { t_runningStack = outer; }
  } restore{outer};
  executor_->execute();
}

bool Functor::runAtBoundary() const {
  std::string description;
  try {
    (*this)();
    return true;
  } catch (const VRQException& e) {
    description = std::string(e.typeName()) + "(\"" + e.what() + "\")";
  } catch (const std::exception& e) {
    description = demangled(typeid(e).name()) + "(\"" + e.what() + "\")";
  } catch (...) {
    description = "unknown exception";
  }
  // The run's own scope has ended by now; show where the work came from.
  DbgMsg::ScopedAdditionalInformation info(creationStack());
  VRQ_TRACE_ERROR("exception escaped a functor: " << description);
  DbgMsg::printBackTrace();
  return false;
}

void Functor::reset() { Functor().swap(*this); }

void Functor::captureCreationStack() {
  const unsigned long thread = DbgMsg::currentThreadId();
  std::vector<DbgMsg::Locus> own;
  std::vector<DbgMsg::Locus>* frames = threadLocalUntilEnd<std::vector<DbgMsg::Locus>, CaptureScratch>();
  if (frames == nullptr) frames = &own;
  DbgMsg::captureFrames(*frames);
  // What the thread runs for: the running functor's stack, shared as it
  // is, or whatever text the thread shows.
  std::shared_ptr<const CreationStack> cause;
  std::string info;
  const DbgMsg::LazyInformation* shown = DbgMsg::shownLazyInformation();
  if (shown != nullptr && t_runningStack != nullptr && t_runningStack->get() == shown) {
    cause = *t_runningStack;
    // A periodic timer re-armed from its own run reaches the run's text
    // once its chain of causes fills the limit: the run's is shared.
    if (cause->remadeBy(thread, *frames)) {
      creationStack_ = std::move(cause);
      return;
    }
  } else {
    info = DbgMsg::getAdditionalInformation();
    if (info.size() > kCreationStackLimit) info.resize(kCreationStackLimit);
  }
  // A burst pushed from one place, or a chain of threads handing on a
  // periodic tick, makes the thread's latest capture again: it is shared.
  auto* latest = threadLocalUntilEnd<std::shared_ptr<const CreationStack>, LatestCapture>();
  if (latest != nullptr && *latest != nullptr && (*latest)->madeBy(thread, *frames, cause, info)) {
    creationStack_ = *latest;
    return;
  }
  if (cause != nullptr && cause->chain() >= kLongestChain) {
    info = cause->text();
    cause.reset();
  }
  creationStack_ = std::make_shared<const CreationStack>(thread, *frames, std::move(cause), std::move(info));
  if (latest != nullptr) *latest = creationStack_;
}

const std::string& Functor::creationStack() const {
  static const std::string none;
  return creationStack_ ? creationStack_->text() : none;
}

}  // namespace VRQ
