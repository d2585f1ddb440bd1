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
#define VRQ_THROW_BAD_ALLOC(constructionText, whatText, info) \
  VRQ_THROW_AS_(constructionText, ::VRQ::BadAlloc(whatText), info)
