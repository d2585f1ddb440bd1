/*
 * Formats text from arguments that carry their own type, so a format that names the wrong type
 * cannot misread them. Printf conversions and numbered message inserts are both parsed into a
 * Spec, and formatOne checks it against the kind of the Arg before writing. Numbers go to snprintf
 * through a format rebuilt from the parsed parts. A conversion that cannot be parsed or has no
 * argument is copied as written and clears the matched flag. formatInsertsFromList scans the
 * message for types first, because a va_list can be read only in order and by type, then hands the
 * collected Args to formatInserts.
 */
#include <kernel/typedformat.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <map>
#include <vector>

#include <kernel/utf8.h>

namespace winfmt {

namespace {

// A text may ask for any width; nobody needs more than this and a hostile
// table must not make us allocate gigabytes.
constexpr int kMaxWidth = 4096;

// The size modifier of a conversion. formatInteger cuts values to it, except for Long, LongLong
// and Size, which keep all 64 bits; formatInsertsFromList also uses it to choose what to read from
// the list.
enum class Length { None, Char, Short, Long, LongLong, Size, Int32, Wide };

// A width or precision of -1 means none was given. The conversion is set only when parsing
// succeeds, so it stays 0 after a failure, and formatPrintf relies on that to tell "%n" from a
// malformed conversion.
struct Spec {
  std::string flags;
  int width = -1;
  bool widthStar = false;
  int precision = -1;
  bool precisionStar = false;
  Length length = Length::None;
  wchar_t conversion = 0;
};

// '0' counts as a flag and flags are read before the width, so "%08x" gives the flag 0 and the
// width 8.
bool isFlag(wchar_t c) { return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0'; }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Stops growing at kMaxWidth but still consumes the remaining digits, so "%99999d" gives 4096 and
// leaves `pos` on the "d". Capping at each step also keeps the product from overflowing. With no
// digit the result is 0.
int readNumber(const std::wstring& f, std::size_t& pos) {
  long value = 0;
  while (pos < f.size() && isDigit(f[pos])) {
    value = std::min<long>(value * 10 + (f[pos] - L'0'), kMaxWidth);
    ++pos;
  }
  return static_cast<int>(value);
}

// compare throws if `pos` is beyond the end, so callers must keep it at or below f.size(); at the
// end itself nothing matches.
bool startsWith(const std::wstring& f, std::size_t pos, const wchar_t* what) {
  return f.compare(pos, std::wcslen(what), what) == 0;
}

// Reads one conversion starting just after its "%"; `pos` ends after it.
bool parseSpec(const std::wstring& f, std::size_t& pos, Spec& spec) {
  while (pos < f.size() && isFlag(f[pos])) spec.flags.push_back(static_cast<char>(f[pos++]));
  if (pos < f.size() && f[pos] == L'*') {
    spec.widthStar = true;
    ++pos;
  } else if (pos < f.size() && isDigit(f[pos])) {
    spec.width = readNumber(f, pos);
  }
  if (pos < f.size() && f[pos] == L'.') {
    ++pos;
    if (pos < f.size() && f[pos] == L'*') {
      spec.precisionStar = true;
      ++pos;
    } else {
      // A bare "." gives precision 0, as in C, so "%.s" writes no characters.
      spec.precision = readNumber(f, pos);
    }
  }
  struct Modifier {
    const wchar_t* text;
    Length length;
  };
  // Longer modifiers must come before their own prefixes, since the first match wins: were "I"
  // tried before "I64", "%I64d" would leave "6" as the conversion and fail.
  static const Modifier modifiers[] = {{L"hh", Length::Char}, {L"h", Length::Short},     {L"ll", Length::LongLong},
                                       {L"l", Length::Long},  {L"L", Length::LongLong},  {L"j", Length::LongLong},
                                       {L"z", Length::Size},  {L"t", Length::Size},      {L"I64", Length::LongLong},
                                       {L"I32", Length::Int32}, {L"I", Length::Size},    {L"w", Length::Wide}};
  for (const Modifier& m : modifiers) {
    if (startsWith(f, pos, m.text)) {
      spec.length = m.length;
      pos += std::wcslen(m.text);
      break;
    }
  }
  if (pos >= f.size()) return false;
  const wchar_t c = f[pos];
  // The test for 0 is needed because wcschr also finds the terminator of its string, so a zero
  // character in the format would pass as a conversion.
  if (std::wcschr(L"diouxXcCsSpneEfFgGaA", c) == nullptr || c == 0) return false;
  spec.conversion = c;
  ++pos;
  return true;
}

bool isIntegerConversion(wchar_t c) { return std::wcschr(L"diouxX", c) != nullptr; }
bool isFloatConversion(wchar_t c) { return std::wcschr(L"eEfFgGaA", c) != nullptr; }

// Pads with spaces only; the 0 flag has no effect here. "%5s" with "abc" puts two spaces before
// it, "%-5s" two after. A width of -1 gives no fill, and text longer than the width is never cut.
void pad(std::wstring& out, const std::wstring& text, const Spec& spec) {
  const int width = std::min(spec.width, kMaxWidth);
  const std::size_t fill = width > static_cast<int>(text.size()) ? width - text.size() : 0;
  const bool left = spec.flags.find('-') != std::string::npos;
  if (!left) out.append(fill, L' ');
  out += text;
  if (left) out.append(fill, L' ');
}

std::wstring widen(const char* ascii) {
  std::wstring out;
  // Going through unsigned char keeps bytes above 127 from being sign-extended into huge wide
  // characters.
  for (; *ascii; ++ascii) out.push_back(static_cast<unsigned char>(*ascii));
  return out;
}

// One numeric conversion through the C library, with a format we build from
// parts we checked and a value of the type that format names.
template <class T>
std::wstring cNumber(const Spec& spec, const char* lengthModifier, T value) {
  // Stars were already replaced by numbers in takeStars, so the built format asks snprintf for
  // exactly one argument. T must fit `lengthModifier`: a 64-bit integer for "ll", a double for "".
  std::string fmt = "%" + spec.flags;
  if (spec.width >= 0) fmt += std::to_string(std::min(spec.width, kMaxWidth));
  if (spec.precision >= 0) fmt += "." + std::to_string(std::min(spec.precision, kMaxWidth));
  fmt += lengthModifier;
  fmt.push_back(static_cast<char>(spec.conversion));
  // Has room for the largest result: with "%f" a double has up to 309 digits before the point, and
  // with a sign, the point and 4096 decimals that is 4407 characters, below the 8704 here.
  std::vector<char> buffer(2 * kMaxWidth + 512);
  std::snprintf(buffer.data(), buffer.size(), fmt.c_str(), value);
  return widen(buffer.data());
}

// Values are held in 64 bits, so the size the format asks for is applied by narrowing first and
// printing with "ll" after. "%hhd" of 300 prints 44, and "%x" of -1 prints ffffffff rather than
// sixteen digits.
std::wstring formatInteger(const Spec& spec, const Arg& arg) {
  const wchar_t c = spec.conversion;
  if (c == L'd' || c == L'i') {
    long long v = arg.asSigned();
    switch (spec.length) {
      case Length::Char: v = static_cast<signed char>(v); break;
      case Length::Short: v = static_cast<short>(v); break;
      case Length::None:
      case Length::Int32:
      case Length::Wide: v = static_cast<int>(v); break;
      default: break;
    }
    return cNumber(spec, "ll", v);
  }
  unsigned long long v = arg.asUnsigned();
  switch (spec.length) {
    case Length::Char: v = static_cast<unsigned char>(v); break;
    case Length::Short: v = static_cast<unsigned short>(v); break;
    case Length::None:
    case Length::Int32:
    case Length::Wide: v = static_cast<unsigned int>(v); break;
    default: break;
  }
  return cNumber(spec, "ll", v);
}

// Fixed at 16 upper-case digits without a prefix, so 255 becomes 00000000000000FF.
std::wstring hexPointer(unsigned long long v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%016llX", v);
  return widen(buffer);
}

// Pointers are taken by the hexadecimal conversions and "p" but not by "d" or "u". Integers and
// floating values never stand in for each other, so "%f" of an integer is a mismatch.
bool accepts(wchar_t conversion, Arg::Kind kind) {
  const bool integral = kind == Arg::Signed || kind == Arg::Unsigned || kind == Arg::Character;
  if (conversion == L'x' || conversion == L'X' || conversion == L'p') return integral || kind == Arg::Pointer;
  if (isIntegerConversion(conversion) || conversion == L'c' || conversion == L'C') return integral;
  if (isFloatConversion(conversion)) return kind == Arg::Floating;
  if (conversion == L's' || conversion == L'S') return kind == Arg::WideText || kind == Arg::NarrowText;
  return false;
}

// Writes one conversion of one argument; false when the argument is not of
// the conversion's type (it is then written as "%s" would write it).
bool formatOne(std::wstring& out, const Spec& spec, const Arg& arg) {
  const wchar_t c = spec.conversion;
  if (!accepts(c, arg.kind())) {
    out += arg.asText();
    return false;
  }
  if (c == L's' || c == L'S') {
    std::wstring text = arg.text();
    // Precision cuts the text before padding: "%5.2s" of "abc" gives three spaces and "ab". It
    // counts wide characters, not UTF-8 bytes.
    if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision)) text.resize(spec.precision);
    pad(out, text, spec);
  } else if (c == L'c' || c == L'C') {
    unsigned long long code = arg.asUnsigned();
    // Codes beyond the Unicode range become the replacement character. A negative integer ends up
    // here too, since asUnsigned turns it into a very large number.
    if (code > 0x10FFFF) code = 0xFFFD;
    pad(out, std::wstring(1, static_cast<wchar_t>(code)), spec);
  } else if (c == L'p') {
    pad(out, hexPointer(arg.asUnsigned()), spec);
  } else if (isFloatConversion(c)) {
    out += cNumber(spec, "", arg.asDouble());
  } else {
    out += formatInteger(spec, arg);
  }
  return true;
}

// Width and precision given as "*" take the next argument, which must be an
// integer; a negative width means left-justified, as in C.
bool takeStars(Spec& spec, const Arg* args, std::size_t count, std::size_t& next) {
  auto take = [&](int& target) {
    if (next >= count) return false;
    // The argument is consumed before its kind is checked, so a wrong one still uses up its place
    // and later conversions keep their own arguments.
    const Arg& a = args[next++];
    if (a.kind() != Arg::Signed && a.kind() != Arg::Unsigned) return false;
    long long v = a.asSigned();
    // Limiting both ends keeps the cast within int and lets the caller negate the result.
    target = static_cast<int>(std::max<long long>(std::min<long long>(v, kMaxWidth), -kMaxWidth));
    return true;
  };
  bool ok = true;
  if (spec.widthStar) {
    int w = -1;
    ok = take(w) && ok;
    // A width argument of -8 becomes the "-" flag with width 8.
    if (w < 0 && w != -1) {
      spec.flags.push_back('-');
      w = -w;
    }
    spec.width = w;
  }
  if (spec.precisionStar) {
    int p = -1;
    // take runs before `ok` is looked at; the other way round, a bad width would leave the
    // precision argument to be taken as the value.
    ok = take(p) && ok;
    spec.precision = p < 0 ? -1 : p;
  }
  return ok;
}

}  // namespace

// Text kinds give 0. Floating values lose their fraction.
long long Arg::asSigned() const {
  switch (kind_) {
    case Signed: return s_;
    case Unsigned: return static_cast<long long>(u_);
    case Character: return static_cast<long long>(c_);
    case Floating: return static_cast<long long>(d_);
    case Pointer: return static_cast<long long>(reinterpret_cast<std::uintptr_t>(p_));
    default: return 0;
  }
}

// Signed values wrap, so -1 becomes the largest 64-bit number; formatInteger relies on this and
// then cuts to the size asked for.
unsigned long long Arg::asUnsigned() const {
  switch (kind_) {
    case Unsigned: return u_;
    case Pointer: return reinterpret_cast<std::uintptr_t>(p_);
    default: return static_cast<unsigned long long>(asSigned());
  }
}

double Arg::asDouble() const {
  switch (kind_) {
    case Floating: return d_;
    case Unsigned: return static_cast<double>(u_);
    default: return static_cast<double>(asSigned());
  }
}

// A length of -1 marks zero-terminated text; otherwise exactly that many units are read and no
// terminator is needed. A null pointer gives "(null)" whatever the length, and a kind that is not
// text gives an empty string.
std::wstring Arg::text() const {
  if (kind_ == WideText) {
    if (ws_ == nullptr) return L"(null)";
    return length_ == static_cast<std::size_t>(-1) ? std::wstring(ws_) : std::wstring(ws_, length_);
  }
  if (kind_ == NarrowText) {
    if (ns_ == nullptr) return L"(null)";
    return length_ == static_cast<std::size_t>(-1) ? win::fromUtf8(ns_, std::char_traits<char>::length(ns_))
                                                   : win::fromUtf8(ns_, length_);
  }
  return std::wstring();
}

// The form used when the conversion does not suit the argument: it depends on the argument's kind
// alone, with no width, precision or flags. "%d" given the text "abc" therefore writes abc.
std::wstring Arg::asText() const {
  char buffer[64];
  switch (kind_) {
    case Signed: std::snprintf(buffer, sizeof buffer, "%lld", s_); return widen(buffer);
    case Unsigned: std::snprintf(buffer, sizeof buffer, "%llu", u_); return widen(buffer);
    case Floating: std::snprintf(buffer, sizeof buffer, "%g", d_); return widen(buffer);
    case Character: return std::wstring(1, static_cast<wchar_t>(c_ > 0x10FFFF ? 0xFFFD : c_));
    case Pointer: return hexPointer(asUnsigned());
    default: return text();
  }
}

// Arguments are used from left to right. `matched` may be null; it reports malformed conversions,
// missing arguments and wrong kinds, but not arguments left over at the end.
std::wstring formatPrintf(const std::wstring& format, const Arg* args, std::size_t count, bool* matched) {
  std::wstring out;
  bool allMatched = true;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    const wchar_t c = format[i];
    if (c != L'%') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == L'%') {
      out.push_back(L'%');
      i += 2;
      continue;
    }
    std::size_t pos = i + 1;
    Spec spec;
    // On failure `pos` stands on the character that did not fit, which is copied too: "%5q" comes
    // out whole. The limit to format.size() covers a format that ends inside a conversion. "%n"
    // still uses up an argument, so those after it stay in step.
    if (!parseSpec(format, pos, spec) || spec.conversion == L'n') {
      // Copied as written; "%n" would write through an argument and is never obeyed.
      const std::size_t end = spec.conversion == L'n' ? pos : std::min(pos + 1, format.size());
      out.append(format, i, end - i);
      if (spec.conversion == L'n' && next < count) ++next;
      allMatched = false;
      i = end;
      continue;
    }
    if (!takeStars(spec, args, count, next)) allMatched = false;
    // Checked after the stars, which may have used the last argument: "%*d" with only the argument
    // 5 is copied as "%*d".
    if (next >= count) {
      out.append(format, i, pos - i);
      allMatched = false;
    } else if (!formatOne(out, spec, args[next++])) {
      allMatched = false;
    }
    i = pos;
  }
  if (matched) *matched = allMatched;
  return out;
}

namespace {

// One insert of a message text: where it starts and ends, its number and its
// conversion. Returns false when the "%" at `i` does not start an insert.
struct Insert {
  // Index of the first character after the insert.
  std::size_t end = 0;
  int number = 0;
  std::wstring conversion = L"s";
};

// Reads at most two digits, so "%12" is insert 12 and "%123" is insert 12 followed by a "3". "%0"
// is refused and left to the caller. The conversion stands between "!" marks, as in "%1!5d!";
// without a closing mark the "!" remains ordinary text.
bool parseInsert(const std::wstring& f, std::size_t i, Insert& insert) {
  std::size_t j = i + 1;
  if (j >= f.size() || f[j] < L'1' || f[j] > L'9') return false;
  insert.number = f[j++] - L'0';
  if (j < f.size() && isDigit(f[j])) insert.number = insert.number * 10 + (f[j++] - L'0');
  if (j < f.size() && f[j] == L'!') {
    const std::size_t close = f.find(L'!', j + 1);
    if (close != std::wstring::npos) {
      insert.conversion = f.substr(j + 1, close - j - 1);
      j = close + 1;
    }
  }
  insert.end = j;
  return true;
}

// The conversion must fill all the text between the marks, so "5d" is accepted and "5dx" is not.
// Stars are refused because numbered inserts have no next argument to take a width from.
bool insertSpec(const Insert& insert, Spec& spec) {
  const std::wstring text = insert.conversion;
  std::size_t pos = 0;
  return parseSpec(text, pos, spec) && pos == text.size() && !spec.widthStar && !spec.precisionStar &&
         spec.conversion != L'n';
}

}  // namespace

// Inserts pick arguments by number, so they may repeat or come in any order. With `ignoreInserts`
// they are copied as written, yet the escapes are still replaced.
std::wstring formatInserts(const std::wstring& format, const Arg* args, std::size_t count, bool ignoreInserts,
                           bool* matched) {
  std::wstring out;
  bool allMatched = true;
  std::size_t i = 0;
  while (i < format.size()) {
    const wchar_t c = format[i];
    if (c != L'%') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 >= format.size()) {
      out.push_back(L'%');
      break;
    }
    Insert insert;
    if (parseInsert(format, i, insert)) {
      Spec spec;
      // parseInsert returns numbers from 1 up, so the subtraction cannot wrap.
      const std::size_t index = static_cast<std::size_t>(insert.number - 1);
      if (ignoreInserts) {
        out.append(format, i, insert.end - i);
      } else if (!insertSpec(insert, spec) || index >= count) {
        out.append(format, i, insert.end - i);
        allMatched = false;
      } else if (!formatOne(out, spec, args[index])) {
        allMatched = false;
      }
      i = insert.end;
      continue;
    }
    const wchar_t e = format[i + 1];
    // "%0" ends the message, and anything after it is dropped.
    if (e == L'0') break;
    switch (e) {
      case L'n': out += L"\r\n"; break;
      case L'r': out.push_back(L'\r'); break;
      case L't': out.push_back(L'\t'); break;
      // Any other character stands for itself, which is how "%%" gives "%" and "%!" gives "!".
      default: out.push_back(e); break;
    }
    i += 2;
  }
  if (matched) *matched = allMatched;
  return out;
}

// `array` wins when both sources are given. For "%3 %1!d!" the scan finds a highest number of 3,
// then reads an int, a pointer for the unused number 2, and a wide string, and only then formats.
std::wstring formatInsertsFromList(const std::wstring& format, std::va_list* list, const std::uintptr_t* array,
                                   bool ignoreInserts) {
  if (ignoreInserts || (list == nullptr && array == nullptr)) {
    return formatInserts(format, nullptr, 0, true);
  }
  // The conversion of each insert number, first use winning.
  std::map<int, Spec> specs;
  // Counts inserts with an unusable conversion as well, since their arguments still take a place
  // in the list.
  int highest = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') continue;
    Insert insert;
    if (!parseInsert(format, i, insert)) {
      ++i;  // an escape such as "%%": its second character is not a new "%"
      continue;
    }
    Spec spec;
    if (insertSpec(insert, spec) && specs.find(insert.number) == specs.end()) specs[insert.number] = spec;
    highest = std::max(highest, insert.number);
    // The loop's own ++i then lands on the first character after the insert.
    i = insert.end - 1;
  }
  std::vector<Arg> args;
  for (int n = 1; n <= highest; ++n) {
    const auto found = specs.find(n);
    // A number that is never used, or whose conversion is unusable, is read as a pointer just to
    // step past it; skipping it would shift every later argument.
    const wchar_t c = found == specs.end() ? L'p' : found->second.conversion;
    const Length length = found == specs.end() ? Length::None : found->second.length;
    const std::uintptr_t slot = array ? array[n - 1] : 0;
    if (c == L's' || c == L'S') {
      // "S", "hs" and "hhs" name narrow text; a plain "s" is wide.
      const bool narrow = c == L'S' || length == Length::Short || length == Length::Char;
      if (narrow) {
        args.emplace_back(array ? reinterpret_cast<const char*>(slot) : va_arg(*list, const char*));
      } else {
        args.emplace_back(array ? reinterpret_cast<const wchar_t*>(slot) : va_arg(*list, const wchar_t*));
      }
    } else if (isFloatConversion(c)) {
      // An argument array holds no floating values; its slot reads as zero.
      args.emplace_back(array ? 0.0 : va_arg(*list, double));
    } else if (c == L'p') {
      args.emplace_back(array ? reinterpret_cast<const void*>(slot) : va_arg(*list, const void*));
    } else if (length == Length::LongLong || length == Length::Size || length == Length::Long) {
      // Long is read as 64 bits too, in line with formatInteger, which does not narrow it.
      args.emplace_back(array ? static_cast<long long>(slot) : va_arg(*list, long long));
    } else {
      // Characters and the remaining integer sizes arrive as int, because C promotes smaller types
      // in a variable argument list; from an array the low 32 bits of the slot are kept.
      args.emplace_back(array ? static_cast<int>(slot) : va_arg(*list, int));
    }
  }
  return formatInserts(format, args.data(), args.size(), false);
}

}  // namespace winfmt
