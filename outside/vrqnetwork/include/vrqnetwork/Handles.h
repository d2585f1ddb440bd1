#pragma once
// The handles the library gives out (calls, messages, chat sessions,
// collaborations, XCAP requests) are opaque pointers that are never
// dereferenced: each is a number kept in a registry with its reference
// count, so a stale or foreign handle is refused instead of followed, and
// tests can see that every AddRef has its Release.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "vrqnetwork/Forward.h"

namespace VRQ {
namespace Net {

enum class HandleKind { Call, ConvCall, DL3Call, CSTACall, InstantMessage, ChatSession, Collaboration, XCAPRequest };

// The kind of each handle type.
constexpr HandleKind handleKind(const CallHandler*) { return HandleKind::Call; }
constexpr HandleKind handleKind(const ConvCallHandler*) { return HandleKind::ConvCall; }
constexpr HandleKind handleKind(const DL3CallHandler*) { return HandleKind::DL3Call; }
constexpr HandleKind handleKind(const CSTACallHandler*) { return HandleKind::CSTACall; }
constexpr HandleKind handleKind(const InstantMessageHandler*) { return HandleKind::InstantMessage; }
constexpr HandleKind handleKind(const ChatSessionHandler*) { return HandleKind::ChatSession; }
constexpr HandleKind handleKind(const CollaborationHandler*) { return HandleKind::Collaboration; }
constexpr HandleKind handleKind(const XCAPRequestHandler*) { return HandleKind::XCAPRequest; }

class HandleRegistry {
 public:
  HandleRegistry() = default;
  HandleRegistry(const HandleRegistry&) = delete;
  HandleRegistry& operator=(const HandleRegistry&) = delete;

  // A new handle with one reference, held by whoever created it.
  template <class H>
  H* create() {
    return reinterpret_cast<H*>(createRaw(handleKind(static_cast<H*>(nullptr))));
  }
  // The new count; 0 (and an ERROR line) for a handle that is not live or
  // not of that kind.
  template <class H>
  long addRef(H* handle) {
    return addRefRaw(reinterpret_cast<std::uintptr_t>(handle), handleKind(handle));
  }
  // The count left; the handle is gone at 0. -1 (and an ERROR line) for a
  // handle that is not live or not of that kind.
  template <class H>
  long release(H* handle) {
    return releaseRaw(reinterpret_cast<std::uintptr_t>(handle), handleKind(handle));
  }
  // 0 when not live.
  template <class H>
  long refCount(H* handle) const {
    return refCountRaw(reinterpret_cast<std::uintptr_t>(handle), handleKind(handle));
  }

  std::size_t liveCount() const;
  // One ERROR line naming every handle still live, when there is any (the
  // library's end calls it: each is a reference somebody never gave back).
  void reportLive() const;
  std::size_t liveCount(HandleKind kind) const;
  // AddRef and Release calls so far, created handles counted as one AddRef.
  std::uint64_t addRefs() const;
  std::uint64_t releases() const;

 private:
  std::uintptr_t createRaw(HandleKind kind);
  long addRefRaw(std::uintptr_t handle, HandleKind kind);
  long releaseRaw(std::uintptr_t handle, HandleKind kind);
  long refCountRaw(std::uintptr_t handle, HandleKind kind) const;

  struct Entry {
    HandleKind kind;
    long refs;
  };
  mutable std::mutex mutex_;
  // By number, unordered: every message makes and drops a handle, and a
  // tree's rebalancing was most of that. reportLive() sorts what it names.
  std::unordered_map<std::uintptr_t, Entry> live_;
  // Numbers are never reused, so a stale handle can never name a new one.
  std::uintptr_t next_ = 0x1000;
  std::uint64_t addRefs_ = 0;
  std::uint64_t releases_ = 0;
};

}  // namespace Net
}  // namespace VRQ
