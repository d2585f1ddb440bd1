#pragma once
// What the client API classes' print and clone have in common: the trace of
// each and the shapes of the printed text.

#include "Misc/DbgMsg.h"
#include "Misc/Printable.h"

#include <ostream>
#include <string>
#include <type_traits>

namespace VRQSoap {

// One printed object: the opening line on construction, then its lines in
// the order they are asked for, then the closing. Each line begins with the
// indent; nested objects take the indent and two blanks, labelled blocks the
// indent and four.
class ApiPrint {
 public:
  // The opening line: the indent, the class name, "[" and an end of line.
  ApiPrint(std::ostream& os, const std::string& indent, const char* className)
      : os_(os), indent_(indent), nested_(indent + "  "), scope_(os, indent) {
    os_ << indent_ << className << "[\n";
  }

  // A field line: label=value.
  template <typename T>
  ApiPrint& field(const char* label, const T& value) {
    os_ << nested_ << label << '=';
    writeValue(os_, value);
    os_ << '\n';
    return *this;
  }

  // An unlabelled nested block: the object at the indent and two blanks.
  ApiPrint& block(const VRQ::Printable& object) {
    object.print(os_, nested_);
    os_ << '\n';
    return *this;
  }

  // The base part of `object` as a nested block: the base's own print,
  // not the object's.
  template <typename Base, typename Derived>
  ApiPrint& base(const Derived& object) {
    object.Base::print(os_, nested_);
    os_ << '\n';
    return *this;
  }

  // A labelled block: a line "label=", then the object at the indent and four blanks.
  ApiPrint& labelled(const char* label, const VRQ::Printable& object) {
    os_ << nested_ << label << "=\n";
    object.print(os_, nested_ + "  ");
    os_ << '\n';
    return *this;
  }

  // A list line: label= and the object inserted on the same line.
  ApiPrint& inserted(const char* label, const VRQ::Printable& object) {
    os_ << nested_ << label << '=' << object << '\n';
    return *this;
  }

  // The closing: the indent and "]", with no end of line.
  void close() { os_ << indent_ << ']'; }

  // One value as the log shows it: booleans as 1 or 0, numbers (and the
  // enumerations, which are numbers) in decimal, wide text converted.
  static void writeValue(std::ostream& os, bool value) { os << (value ? '1' : '0'); }
  static void writeValue(std::ostream& os, const std::wstring& value) { VRQ::operator<<(os, value); }
  static void writeValue(std::ostream& os, const std::string& value) { os << value; }
  template <typename T, typename = std::enable_if_t<std::is_integral<T>::value>>
  static void writeValue(std::ostream& os, T value) {
    os << value;
  }

 private:
  std::ostream& os_;
  const std::string& indent_;
  const std::string nested_;
  VRQ::Printable::IndentScope scope_;
};

// clone of an event class, traced on ENTRY like print: a copy of the
// concrete class on the heap.
#define VRQSOAP_DEFINE_CLONE(Class)   \
  API__Event* Class::clone() const {  \
    VRQ_TRACE_FUNCTION();             \
    return new Class(*this);          \
  }

}  // namespace VRQSoap
