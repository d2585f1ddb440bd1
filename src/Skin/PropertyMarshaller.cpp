#include "Skin/PropertyMarshaller.h"

#include <climits>
#include <cwctype>
#include <initializer_list>
#include <sstream>
#include <type_traits>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/ISkinManagerEventListener.h"
#include "Skin/SkinManager.h"

namespace VRQ {
namespace Skin {

namespace {

const wchar_t kBlanks[] = L" \t\n\r";

// The blank after the parenthesis is part of the trace line readers of the
// error log know.
// clang-format off
[[noreturn]] void parseFailure() { VRQ_THROW(UI::InvalidPropertyValueException( "Unable to parse property value")); }
// clang-format on

// The orientation and gradient readers name the token they could not read.
[[noreturn]] void parseFailureOf(const std::wstring& token) {
  VRQ_THROW_INFO(UI::InvalidPropertyValueException("Unable to parse property value"), "input: " << token);
}

bool atEnd(std::wistream& in) { return in.peek() == std::char_traits<wchar_t>::eof(); }

// An optional sign and decimal digits from `at`, which moves past them;
// false, with `at` where it was, when there are no digits or the value does
// not fit 32 bits.
inline __attribute__((always_inline)) bool readSignedDigits(const wchar_t*& at, const wchar_t* end, int& value) {
  const wchar_t* i = at;
  if (i == end) return false;
  const bool negative = *i == L'-';
  if ((negative || *i == L'+') && ++i == end) return false;
  unsigned digit = static_cast<unsigned>(*i - L'0');
  if (digit > 9u) return false;
  const wchar_t* const first = i;
  // Unsigned, so that a long run of digits wraps harmlessly before it is
  // refused for its length.
  unsigned long long magnitude = digit;
  for (++i; i != end && (digit = static_cast<unsigned>(*i - L'0')) <= 9u; ++i) magnitude = magnitude * 10 + digit;
  if (i - first > 10 || magnitude > (negative ? 2147483648ull : 2147483647ull)) return false;
  value = negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
  at = i;
  return true;
}

bool readSignedDigits(const std::wstring& text, std::size_t& at, int& value) {
  const wchar_t* cursor = text.data() + at;
  if (!readSignedDigits(cursor, text.data() + text.size(), value)) return false;
  at = static_cast<std::size_t>(cursor - text.data());
  return true;
}

// The common case of a skin's places, sizes and colours: every token an
// optional sign and digits alone, joined by single commas, and nothing or a
// comma after the last. The values are stored only when all of them read;
// false, with nothing stored, for any other text, which then takes the
// general path (that stores each value as it reads it). The count is known
// where it is called, so the loops unroll.
template <std::size_t N>
inline __attribute__((always_inline)) bool readPlainIntegers(const std::wstring& text, int* const (&values)[N]) {
  int read[N];
  const wchar_t* at = text.data();
  const wchar_t* const end = at + text.size();
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) {
      if (at == end || *at != L',') return false;
      ++at;
    }
    if (!readSignedDigits(at, end, read[i])) return false;
  }
  if (at != end && *at != L',') return false;
  for (std::size_t i = 0; i < N; ++i) *values[i] = read[i];
  return true;
}

// The text itself read as the stream would read it: the places, sizes and
// colours of every control are read through it, and building a stream for
// each costs far more than reading the few characters.
class TextCursor {
 public:
  explicit TextCursor(const std::wstring& text) : text_(text) {}
  std::wistream::int_type peek() const {
    return at_ < text_.size() ? std::char_traits<wchar_t>::to_int_type(text_[at_]) : std::char_traits<wchar_t>::eof();
  }
  std::wistream::int_type get() {
    return at_ < text_.size() ? std::char_traits<wchar_t>::to_int_type(text_[at_++])
                              : std::char_traits<wchar_t>::eof();
  }
  // A token of an optional sign and digits alone, ending at a comma or the
  // end, read in place: the common case of a skin's numbers. False, with
  // nothing read, for any other token, which then takes the general path.
  bool readPlainToken(int& value) {
    std::size_t i = at_;
    if (!readSignedDigits(text_, i, value) || (i < text_.size() && text_[i] != L',')) return false;
    at_ = i;
    return true;
  }

 private:
  const std::wstring& text_;
  std::size_t at_ = 0;
};

// The characters up to, not including, the next `separator` or the end.
template <class In>
std::wstring readUpTo(In& in, wchar_t separator) {
  std::wstring token;
  for (;;) {
    const std::wistream::int_type c = in.peek();
    if (c == std::char_traits<wchar_t>::eof() || static_cast<wchar_t>(c) == separator) break;
    token += static_cast<wchar_t>(in.get());
  }
  return token;
}

// The separator between two values; anything else, or the end, fails.
template <class In>
void readComma(In& in) {
  const std::wistream::int_type c = in.get();
  if (c == std::char_traits<wchar_t>::eof() || static_cast<wchar_t>(c) != L',') parseFailure();
}

template <class In>
std::wstring readBareToken(In& in) {
  std::wstring token = readUpTo(in, L',');
  removeChars(token, kBlanks);
  return token;
}

// An optional sign and the leading digits; text without digits is 0. Values
// beyond 32 bits stop at the limits.
int leadingInteger(const std::wstring& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

// An empty token (two commas in a row, a comma first or last) still stores
// 0 where a value was due, and then fails.
template <class In>
int readIntegerToken(In& in, int& dest) {
  if constexpr (std::is_same<In, TextCursor>::value) {
    if (in.readPlainToken(dest)) return dest;
  }
  const std::wstring token = readBareToken(in);
  dest = leadingInteger(token);
  if (token.empty()) parseFailure();
  return dest;
}

// A fixed count of integer tokens joined by commas; each value is stored as
// soon as it is read, so a failure keeps those before it.
template <class In>
void readIntegerTokens(In& in, std::initializer_list<int*> values) {
  bool first = true;
  for (int* value : values) {
    if (!first) readComma(in);
    first = false;
    readIntegerToken(in, *value);
  }
}

struct Keyword {
  const wchar_t* text;
  int code;
};

template <std::size_t N>
int readKeyword(std::wistream& in, const Keyword (&keywords)[N], bool nameInput = false) {
  std::wstring token = readBareToken(in);
  lowercase(token);
  for (const Keyword& keyword : keywords) {
    if (token == keyword.text) return keyword.code;
  }
  if (nameInput) parseFailureOf(token);
  parseFailure();
}

const Keyword kAnchors[] = {{L"none", ANCHOR_NONE},
                            {L"left", ANCHOR_LEFT},
                            {L"right", ANCHOR_RIGHT},
                            {L"top", ANCHOR_TOP},
                            {L"bottom", ANCHOR_BOTTOM}};
const Keyword kHorizontal[] = {{L"left", HALIGN_LEFT}, {L"right", HALIGN_RIGHT}, {L"center", HALIGN_CENTER}};
const Keyword kVertical[] = {{L"top", VALIGN_TOP}, {L"bottom", VALIGN_BOTTOM}, {L"center", VALIGN_CENTER}};
const Keyword kFontStyles[] = {{L"bold", FontStyles::BOLD},
                               {L"italic", FontStyles::ITALIC},
                               {L"underline", FontStyles::UNDERLINE},
                               {L"strikeout", FontStyles::STRIKEOUT}};
const Keyword kOrientations[] = {{L"horizontal", ORIENTATION_HORIZONTAL}, {L"vertical", ORIENTATION_VERTICAL}};
const Keyword kBorders[] = {{L"normal", BORDER_NORMAL},
                            {L"rounded", BORDER_ROUNDED},
                            {L"half-sunken", BORDER_HALF_SUNKEN},
                            {L"sunken", BORDER_SUNKEN},
                            {L"etched", BORDER_ETCHED}};
const Keyword kDrawingStyles[] = {{L"none", 0},  {L"grayout", 1},  {L"highlight", 2},       {L"noalphablend", 4},
                                  {L"inset", 8}, {L"stretch", 16}, {L"keepaspectratio", 32}};
const Keyword kGradients[] = {{L"none", GRADIENT_NONE},
                              {L"left-right", GRADIENT_LEFT_RIGHT},
                              {L"right-left", GRADIENT_RIGHT_LEFT},
                              {L"top-bottom", GRADIENT_TOP_BOTTOM},
                              {L"bottom-top", GRADIENT_BOTTOM_TOP},
                              {L"vert-curtains", GRADIENT_VERT_CURTAINS},
                              {L"horz-curtains", GRADIENT_HORZ_CURTAINS}};

// Keywords joined by commas; at least one, and a comma always promises one
// more, so an empty text or a comma at the end fails.
template <std::size_t N, class Add>
void readKeywordSet(std::wistream& in, const Keyword (&keywords)[N], Add add) {
  for (;;) {
    add(readKeyword(in, keywords));
    if (atEnd(in)) return;
    readComma(in);
  }
}

// Items up to each `separator`; every item is read, even an empty one.
template <class Take>
void readItems(std::wistream& in, wchar_t separator, Take take) {
  for (;;) {
    take(readUpTo(in, separator));
    if (atEnd(in)) return;
    in.get();
  }
}

// Runs the reader over the whole text; what follows its last value is ignored.
template <class T>
void readWhole(const std::wstring& source, T& dest) {
  std::wstringstream in(source, std::ios_base::in | std::ios_base::out);
  in >> dest;
}

// The stream library's own extraction, which never fails here: when nothing
// can be read the destination keeps its value.
template <class T>
void extract(const std::wstring& source, T& dest) {
  std::wstringstream in(source, std::ios_base::in | std::ios_base::out);
  T value{};
  if (in >> value) dest = value;
}

// Blanks, an optional sign and decimal digits, read as the stream reads
// them (what follows the digits is left); false for any other text, which
// the stream then decides. Every size and font height of a skin comes this way.
bool readPlainInteger(const std::wstring& source, int& value) {
  std::size_t i = 0;
  while (i < source.size() && (source[i] == L' ' || (source[i] >= L'\t' && source[i] <= L'\r'))) ++i;
  return readSignedDigits(source, i, value);
}

}  // namespace

std::wistream& operator>>(std::wistream& in, POINT& dest) {
  readIntegerTokens(in, {&dest.x, &dest.y});
  return in;
}

std::wistream& operator>>(std::wistream& in, SIZE& dest) {
  readIntegerTokens(in, {&dest.cx, &dest.cy});
  return in;
}

std::wistream& operator>>(std::wistream& in, RECT& dest) {
  readIntegerTokens(in, {&dest.left, &dest.top, &dest.right, &dest.bottom});
  return in;
}

std::wistream& operator>>(std::wistream& in, Color& dest) {
  readIntegerTokens(in, {&dest.red, &dest.green, &dest.blue});
  return in;
}

std::wistream& operator>>(std::wistream& in, SingleAnchor& dest) {
  dest = static_cast<SingleAnchor>(readKeyword(in, kAnchors));
  return in;
}

std::wistream& operator>>(std::wistream& in, Anchor& dest) {
  dest.value = ANCHOR_NONE;
  readKeywordSet(in, kAnchors, [&dest](int code) { dest.value |= code; });
  return in;
}

std::wistream& operator>>(std::wistream& in, SiblingAnchorList& dest) {
  dest.clear();
  ISkinManagerEventListener* infoProvider = SkinManager::instance().getEventListener();
  VRQ_ASSERT(infoProvider != NULL);
  for (;;) {
    SiblingAnchor entry;
    entry.side = static_cast<SingleAnchor>(readKeyword(in, kAnchors));
    readComma(in);
    std::wstring name = readBareToken(in);
    if (name.empty()) parseFailure();
    // Without a listener no name can be resolved; the entry keeps id -1.
    entry.controlId = infoProvider != nullptr ? infoProvider->onRetrieveComponentId(name) : -1;
    lowercase(name);
    entry.name = name;
    dest.push_back(entry);
    if (atEnd(in)) return in;
    readComma(in);
  }
}

std::wistream& operator>>(std::wistream& in, HorizontalAlignment& dest) {
  dest = static_cast<HorizontalAlignment>(readKeyword(in, kHorizontal));
  return in;
}

std::wistream& operator>>(std::wistream& in, VerticalAlignment& dest) {
  dest = static_cast<VerticalAlignment>(readKeyword(in, kVertical));
  return in;
}

std::wistream& operator>>(std::wistream& in, Alignment& dest) {
  dest.vertical = static_cast<VerticalAlignment>(readKeyword(in, kVertical));
  readComma(in);
  dest.horizontal = static_cast<HorizontalAlignment>(readKeyword(in, kHorizontal));
  return in;
}

std::wistream& operator>>(std::wistream& in, FontStyles& dest) {
  dest = FontStyles();
  readKeywordSet(in, kFontStyles, [&dest](int flag) { dest.flags[flag] = true; });
  return in;
}

std::wistream& operator>>(std::wistream& in, Orientation& dest) {
  dest = static_cast<Orientation>(readKeyword(in, kOrientations, true));
  return in;
}

std::wistream& operator>>(std::wistream& in, BorderType& dest) {
  dest = static_cast<BorderType>(readKeyword(in, kBorders));
  return in;
}

std::wistream& operator>>(std::wistream& in, DrawingStyles& dest) {
  dest.value = 0;
  readKeywordSet(in, kDrawingStyles, [&dest](int code) { dest.value |= code; });
  return in;
}

std::wistream& operator>>(std::wistream& in, Gradient& dest) {
  dest = static_cast<Gradient>(readKeyword(in, kGradients, true));
  return in;
}

std::wistream& operator>>(std::wistream& in, std::vector<std::wstring>& dest) {
  dest.clear();
  readItems(in, L',', [&dest](std::wstring item) {
    removeChars(item, kBlanks);
    dest.push_back(item);
  });
  return in;
}

std::wistream& operator>>(std::wistream& in, std::vector<int>& dest) {
  dest.clear();
  // The first number is read even from an empty text, and a comma always
  // promises one more; an empty field reads as 0, as the run-time library's
  // conversion gives it.
  for (;;) {
    dest.push_back(leadingInteger(readBareToken(in)));
    if (atEnd(in)) return in;
    readComma(in);
  }
}

std::wistream& operator>>(std::wistream& in, LineList& dest) {
  dest.clear();
  if (atEnd(in)) return in;
  readItems(in, L'\n', [&dest](const std::wstring& line) {
    if (!line.empty()) dest.push_back(line);
  });
  return in;
}

#define VRQ_UNMARSHAL_ENTRY_() VRQ_TRACE_FUNCTION_ARGS("source=" << source << " &dest=" << static_cast<void*>(&dest))

void PropertyMarshaller::unmarshalProperty(const std::wstring& source, int& dest) {
  VRQ_UNMARSHAL_ENTRY_();
  if (readPlainInteger(source, dest)) return;
  extract(source, dest);
}

void PropertyMarshaller::unmarshalProperty(const std::wstring& source, unsigned int& dest) {
  VRQ_UNMARSHAL_ENTRY_();
  extract(source, dest);
}

void PropertyMarshaller::unmarshalProperty(const std::wstring& source, std::wstring& dest) {
  VRQ_UNMARSHAL_ENTRY_();
  extract(source, dest);
}

void PropertyMarshaller::unmarshalProperty(const std::wstring& source, bool& dest) {
  VRQ_UNMARSHAL_ENTRY_();
  if (isWord(source, L"true")) {
    dest = true;
  } else if (isWord(source, L"false")) {
    dest = false;
  } else {
    parseFailure();
  }
}

#define VRQ_UNMARSHAL_BY_READER_(Type)                                                 \
  void PropertyMarshaller::unmarshalProperty(const std::wstring& source, Type& dest) { \
    VRQ_UNMARSHAL_ENTRY_();                                                            \
    readWhole(source, dest);                                                           \
  }

#define VRQ_UNMARSHAL_INTEGERS_(Type, ...)                                             \
  void PropertyMarshaller::unmarshalProperty(const std::wstring& source, Type& dest) { \
    VRQ_UNMARSHAL_ENTRY_();                                                            \
    if (readPlainIntegers(source, {__VA_ARGS__})) return;                              \
    TextCursor in(source);                                                             \
    readIntegerTokens(in, {__VA_ARGS__});                                              \
  }

VRQ_UNMARSHAL_INTEGERS_(POINT, &dest.x, &dest.y)
VRQ_UNMARSHAL_INTEGERS_(SIZE, &dest.cx, &dest.cy)
VRQ_UNMARSHAL_INTEGERS_(RECT, &dest.left, &dest.top, &dest.right, &dest.bottom)
VRQ_UNMARSHAL_INTEGERS_(Color, &dest.red, &dest.green, &dest.blue)
VRQ_UNMARSHAL_BY_READER_(SingleAnchor)
VRQ_UNMARSHAL_BY_READER_(Anchor)
VRQ_UNMARSHAL_BY_READER_(SiblingAnchorList)
VRQ_UNMARSHAL_BY_READER_(HorizontalAlignment)
VRQ_UNMARSHAL_BY_READER_(VerticalAlignment)
VRQ_UNMARSHAL_BY_READER_(Alignment)
VRQ_UNMARSHAL_BY_READER_(FontStyles)
VRQ_UNMARSHAL_BY_READER_(Orientation)
VRQ_UNMARSHAL_BY_READER_(BorderType)
VRQ_UNMARSHAL_BY_READER_(DrawingStyles)
VRQ_UNMARSHAL_BY_READER_(Gradient)
VRQ_UNMARSHAL_BY_READER_(std::vector<std::wstring>)
VRQ_UNMARSHAL_BY_READER_(std::vector<int>)
VRQ_UNMARSHAL_BY_READER_(LineList)

}  // namespace Skin
}  // namespace VRQ
