#include "Misc/Functor.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <utility>

#include "Misc/DbgMsg.h"
#include "Misc/ThreadLocalUntilEnd.h"
#include "Misc/VRQException.h"

namespace VRQ {

std::atomic<bool> Functor::nullPointerDetected{false};

Functor::Executor::~Executor() = default;

namespace {

std::string demangled(const char* name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && text ? text : name;
  std::free(text);
  return result;
}

// The creation stack of the functor this thread runs, held by the run itself
// (a functor may be destroyed by its own work).
thread_local const std::shared_ptr<const std::string>* t_runningStack = nullptr;

struct CaptureScratch {};
struct LatestCapture {};

const std::string& textOf(const std::shared_ptr<const std::string>& stack) {
  static const std::string none;
  return stack ? *stack : none;
}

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
  const std::shared_ptr<const std::string> stack = creationStack_;
  DbgMsg::ScopedAdditionalInformation info(textOf(stack));
  const std::shared_ptr<const std::string>* const outer = t_runningStack;
  t_runningStack = &stack;
  struct Restore {
    const std::shared_ptr<const std::string>* outer;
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
  std::string* scratch = threadLocalUntilEnd<std::string, CaptureScratch>();
  if (scratch == nullptr) {
    creationStack_ = std::make_shared<const std::string>(DbgMsg::DelayedStackTrace::captureText(kCreationStackLimit));
    return;
  }
  DbgMsg::DelayedStackTrace::captureText(*scratch, kCreationStackLimit);
  // A periodic timer re-armed from its own run reaches the same text once
  // its chain of causes fills the limit: the run's text is shared, not
  // made again (a large block each time, which also makes the allocator
  // merge every small block freed since).
  if (t_runningStack != nullptr && *t_runningStack != nullptr && **t_runningStack == *scratch) {
    creationStack_ = *t_runningStack;
    return;
  }
  // A burst pushed from one place has one text: the thread's latest is
  // shared while it stays the same, so the queue's thread frees no text
  // the pusher's allocator would have to take back under its lock.
  auto* latest = threadLocalUntilEnd<std::shared_ptr<const std::string>, LatestCapture>();
  if (latest != nullptr && *latest != nullptr && **latest == *scratch) {
    creationStack_ = *latest;
    return;
  }
  creationStack_ = std::make_shared<const std::string>(*scratch);
  if (latest != nullptr) *latest = creationStack_;
}

const std::string& Functor::creationStack() const { return textOf(creationStack_); }

}  // namespace VRQ
