#pragma once
// Formatting against arguments whose types are known. printf conversions and
// message inserts are matched with the argument actually given, so a format
// that does not fit its arguments (a translated text, a theme's own table)
// can never read memory that is not there. Used by FormatMessageW and by the
// support library's formatting functions.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace winfmt {

class Arg {
 public:
  enum Kind { Signed, Unsigned, Floating, Character, WideText, NarrowText, Pointer };

  Arg(bool v) : kind_(Signed) { s_ = v; }
  Arg(char v) : kind_(Character) { c_ = static_cast<unsigned char>(v); }
  Arg(wchar_t v) : kind_(Character) { c_ = static_cast<char32_t>(v); }
  Arg(char16_t v) : kind_(Character) { c_ = v; }
  Arg(char32_t v) : kind_(Character) { c_ = v; }
  Arg(signed char v) : kind_(Signed) { s_ = v; }
  Arg(short v) : kind_(Signed) { s_ = v; }
  Arg(int v) : kind_(Signed) { s_ = v; }
  Arg(long v) : kind_(Signed) { s_ = v; }
  Arg(long long v) : kind_(Signed) { s_ = v; }
  Arg(unsigned char v) : kind_(Unsigned) { u_ = v; }
  Arg(unsigned short v) : kind_(Unsigned) { u_ = v; }
  Arg(unsigned int v) : kind_(Unsigned) { u_ = v; }
  Arg(unsigned long v) : kind_(Unsigned) { u_ = v; }
  Arg(unsigned long long v) : kind_(Unsigned) { u_ = v; }
  Arg(float v) : kind_(Floating) { d_ = v; }
  Arg(double v) : kind_(Floating) { d_ = v; }
  Arg(long double v) : kind_(Floating) { d_ = static_cast<double>(v); }
  Arg(const wchar_t* v) : kind_(WideText) { ws_ = v; }
  Arg(const char* v) : kind_(NarrowText) { ns_ = v; }
  Arg(const std::wstring& v) : kind_(WideText), length_(v.size()) { ws_ = v.c_str(); }
  Arg(const std::string& v) : kind_(NarrowText), length_(v.size()) { ns_ = v.c_str(); }
  Arg(std::nullptr_t) : kind_(Pointer) { p_ = nullptr; }
  template <class T, std::enable_if_t<std::is_enum<T>::value, int> = 0>
  Arg(T v) : Arg(static_cast<std::underlying_type_t<T>>(v)) {}
  template <class T, std::enable_if_t<!std::is_same<std::remove_cv_t<T>, char>::value &&
                                          !std::is_same<std::remove_cv_t<T>, wchar_t>::value,
                                      int> = 0>
  Arg(T* v) : kind_(Pointer) {
    p_ = const_cast<const void*>(static_cast<const volatile void*>(v));
  }

  Kind kind() const { return kind_; }
  long long asSigned() const;
  unsigned long long asUnsigned() const;
  double asDouble() const;
  // The argument written the way "%s" shows anything it is given.
  std::wstring asText() const;
  // Text arguments only.
  std::wstring text() const;

 private:
  Kind kind_;
  std::size_t length_ = static_cast<std::size_t>(-1);  // -1: zero-terminated
  union {
    long long s_;
    unsigned long long u_;
    double d_;
    char32_t c_;
    const wchar_t* ws_;
    const char* ns_;
    const void* p_;
  };
};

// printf conventions of the wide C functions as this system knows them:
// "%s" and "%ls" take text (wide or narrow, narrow being UTF-8), "%S" and
// "%hs" the same, "%c" a character. A conversion whose argument has another
// type prints the argument as "%s" would; a conversion without an argument,
// "%n" and unknown conversions are copied as they stand. `matched` (when
// given) tells whether every conversion found an argument of its type.
std::wstring formatPrintf(const std::wstring& format, const Arg* args, std::size_t count, bool* matched = nullptr);

// Message inserts: "%1" to "%99", each optionally followed by a printf
// conversion between exclamation marks ("%2!d!"; the default is "!s!"),
// "%0" ends the text, "%n" is a line break, "%r" a carriage return, "%t" a
// tab, "%%", "%.", "%!" and "% " the character itself. With `ignoreInserts`
// the inserts are copied as they stand.
std::wstring formatInserts(const std::wstring& format, const Arg* args, std::size_t count, bool ignoreInserts = false,
                           bool* matched = nullptr);

// The same over an untyped argument list, as FormatMessageW receives it:
// each insert's argument is read in the type its conversion names (insert
// numbers that the text skips are read as pointers). Exactly one of `list`
// and `array` is given.
std::wstring formatInsertsFromList(const std::wstring& format, std::va_list* list, const std::uintptr_t* array,
                                   bool ignoreInserts);

}  // namespace winfmt
