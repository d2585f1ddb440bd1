#pragma once
// The base of the system's exceptions and the reports written for failed
// assertions and throws.

#include <exception>

#include "Misc/DbgMsg.h"

namespace VRQ {

class VRQException : public std::exception {
 public:
  // Both texts are kept as given: callers pass string literals.
  VRQException(const char* typeName, const char* message);
  VRQException(const VRQException& other) = default;
  ~VRQException() override;
  const char* what() const noexcept override;
  const char* typeName() const { return typeName_; }

 private:
  const char* message_;
  const char* typeName_;
};

namespace DbgMsg {

int GetErrno();
// The C library's error number when set, else the platform's last error.
unsigned int GetLastErrorId();

void reportAssertion(const Locus& locus, const char* condition, unsigned int lastError, int errnoValue);
// `info` is the text the site streamed after " : " (may be empty).
void reportThrow(const Locus& locus, const char* construction, const std::string& info, unsigned int lastError,
                 int errnoValue);

}  // namespace DbgMsg
}  // namespace VRQ

#define VRQ_ERROR_LOCUS_(fn) ::VRQ::DbgMsg::Locus{::VRQ::DbgMsg::ErrorId, __FILE__, __LINE__, fn, "??? ?? ????"}

// Reports a condition that must hold and goes on.
#define VRQ_ASSERT(condition)                                                                         \
  do {                                                                                                \
    if (!(condition)) {                                                                               \
      const unsigned int vrqLastError_ = ::VRQ::DbgMsg::GetLastErrorId();                             \
      const int vrqErrno_ = ::VRQ::DbgMsg::GetErrno();                                                \
      static const char* const vrqFn_ = ::VRQ::DbgMsg::qualifiedFunctionName(__PRETTY_FUNCTION__);    \
      ::VRQ::DbgMsg::reportAssertion(VRQ_ERROR_LOCUS_(vrqFn_), #condition, vrqLastError_, vrqErrno_); \
    }                                                                                                 \
  } while (0)

// As VRQ_ASSERT, with a message after the condition: "cond" : message.
#define VRQ_ASSERT_MSG(condition, message)                                                             \
  do {                                                                                                 \
    if (!(condition)) {                                                                                \
      const unsigned int vrqLastError_ = ::VRQ::DbgMsg::GetLastErrorId();                              \
      const int vrqErrno_ = ::VRQ::DbgMsg::GetErrno();                                                 \
      static const char* const vrqFn_ = ::VRQ::DbgMsg::qualifiedFunctionName(__PRETTY_FUNCTION__);     \
      std::ostringstream vrqCondition_;                                                                \
      using ::VRQ::operator<<;                                                                         \
      vrqCondition_ << #condition << "\" : " << message;                                               \
      ::VRQ::DbgMsg::reportAssertion(VRQ_ERROR_LOCUS_(vrqFn_), vrqCondition_.str().c_str(), vrqLastError_, \
                                     vrqErrno_);                                                       \
    }                                                                                                  \
  } while (0)

// Reports a throw whose construction reads `constructionText`, then throws
// `thrown`; `info` is streamed into the report after " : ".
#define VRQ_THROW_AS_(constructionText, thrown, info)                                                        \
  do {                                                                                                    \
    const unsigned int vrqLastError_ = ::VRQ::DbgMsg::GetLastErrorId();                                   \
    const int vrqErrno_ = ::VRQ::DbgMsg::GetErrno();                                                      \
    static const char* const vrqFn_ = ::VRQ::DbgMsg::qualifiedFunctionName(__PRETTY_FUNCTION__);         \
    std::string vrqInfo_;                                                                                 \
    if (::VRQ::DbgMsg::isOpen(::VRQ::DbgMsg::ErrorId)) {                                                  \
      std::ostringstream vrqInfoStream_;                                                                  \
      using ::VRQ::operator<<;                                                                            \
      vrqInfoStream_ << info;                                                                             \
      vrqInfo_ = vrqInfoStream_.str();                                                                    \
    }                                                                                                     \
    ::VRQ::DbgMsg::reportThrow(VRQ_ERROR_LOCUS_(vrqFn_), constructionText, vrqInfo_, vrqLastError_, vrqErrno_); \
    throw thrown;                                                                                         \
  } while (0)

// Reports and throws; `info` is streamed into the report after " : ".
#define VRQ_THROW_INFO(construction, info) VRQ_THROW_AS_(#construction, construction, info)

#define VRQ_THROW(construction) VRQ_THROW_INFO(construction, "")

// Declares an exception class of the system's one shape.
#define VRQ_DECLARE_EXCEPTION(Name, Base)                                 \
  class Name : public Base {                                              \
   public:                                                                \
    explicit Name(const char* message = "") : Base(#Name, message) {}     \
                                                                          \
   protected:                                                             \
    Name(const char* typeName, const char* message) : Base(typeName, message) {} \
  }
