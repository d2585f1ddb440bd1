#pragma once
// std::bad_alloc with a text of its own, and its throw report: resource
// failures (no thread, no window) come out as std::bad_alloc.

#include <new>
#include <string>

#include "Misc/VRQException.h"

namespace VRQ {

class BadAlloc : public std::bad_alloc {
 public:
  // The text is kept as given: callers pass string literals.
  explicit BadAlloc(const char* text = "std::bad_alloc") : text_(text) {}
  const char* what() const noexcept override { return text_; }

 private:
  const char* text_;
};

}  // namespace VRQ

// Reports the throw as written in `constructionText` (the report's "Throwing"
// text) and throws BadAlloc(whatText).
#define VRQ_THROW_BAD_ALLOC(constructionText, whatText, info)                                                   \
  do {                                                                                                          \
    const unsigned int vrqLastError_ = ::VRQ::DbgMsg::GetLastErrorId();                                         \
    const int vrqErrno_ = ::VRQ::DbgMsg::GetErrno();                                                            \
    static const char* const vrqFn_ = ::VRQ::DbgMsg::qualifiedFunctionName(__PRETTY_FUNCTION__);                \
    std::string vrqInfo_;                                                                                       \
    if (::VRQ::DbgMsg::isOpen(::VRQ::DbgMsg::ErrorId)) {                                                        \
      std::ostringstream vrqInfoStream_;                                                                        \
      using ::VRQ::operator<<;                                                                                  \
      vrqInfoStream_ << info;                                                                                   \
      vrqInfo_ = vrqInfoStream_.str();                                                                          \
    }                                                                                                           \
    ::VRQ::DbgMsg::reportThrow(VRQ_ERROR_LOCUS_(vrqFn_), constructionText, vrqInfo_, vrqLastError_, vrqErrno_); \
    throw ::VRQ::BadAlloc(whatText);                                                                            \
  } while (0)
