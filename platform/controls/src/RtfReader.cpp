/*
 * Turns RTF bytes into runs of text, starting a new run when a character's format differs from the
 * last run's. read walks the input once, sending braces to openGroup and closeGroup, backslashes
 * to controlWord and plain bytes to byte; document text then passes through character to put. The
 * state saved at a brace holds the format and the destination, which decides whether a byte is
 * text, part of a font name, a colour separator or nothing. Font and colour tables are shared by
 * all groups, and must be read before the words that refer to them.
 */
#include "RtfReader.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace controls {
namespace detail {

namespace rtf {
namespace {

// Groups deeper than this are read as skipped: their state is not kept.
const std::size_t kMaxDepth = 200;
// Font sizes in half points, as the control can show them.
const long kMaxHalfPoints = 3276;
// Shown for half of a surrogate pair whose other half did not come.
const wchar_t kReplacement = 0xFFFD;

// Windows-1252's characters 0x80 to 0x9F; the rest of the upper half is
// Latin-1. Other single-byte code pages are read the same way.
const wchar_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x2026, 0x2020, 0x2021, 0x02C6,
                                 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD,
                                 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

wchar_t fromByte(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kCp1252High[b - 0x80];
  return static_cast<wchar_t>(b);
}

// The -1 for other characters is how controlSymbol notices a broken "\'hh" escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Destinations whose text is not part of the document.
const char* const kSkipped[] = {"stylesheet", "info",      "pict",      "header",     "headerl",  "headerr",
                                "headerf",    "footer",    "footerl",   "footerr",    "footerf",  "footnote",
                                "object",     "fldinst",   "filetbl",   "listtable",  "listoverridetable",
                                "revtbl",     "rsidtbl",   "xmlnstbl",  "generator",  "themedata",
                                "colorschememapping",      "latentstyles", "datastore", "mmathPr", "pn",
                                "shppict",    "nonshppict", "private",  "userprops",  "docvar",   "annotation",
                                "atnid",      "atnauthor", "xe",        "tc",         "txe",      "bkmkstart",
                                "bkmkend",    "field0",    "sp",        "sn",         "sv"};

bool isSkipped(const std::string& word) {
  for (const char* name : kSkipped)
    if (word == name) return true;
  return false;
}

// Words that stand for one character.
const struct {
  const char* word;
  wchar_t character;
} kNamed[] = {{"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},
              {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", L' '},
              {"enspace", L' '},  {"qmspace", L' '}};

wchar_t namedCharacter(const std::string& word) {
  for (const auto& named : kNamed)
    if (word == named.word) return named.character;
  return 0;
}

enum class Destination { Text, Skip, FontTable, ColourTable };

// What a group can change for itself: copied whole at '{' and put back at '}', so that "{\b x}y"
// makes only x bold.
struct State {
  CharFormat format;
  Destination destination = Destination::Text;
  long uc = 1;  // characters that stand in for each "\u"
  bool hidden = false;  // "\v": text that is not shown
};

// An entry with no components keeps `set` false, which "\cf" reads as the automatic colour rather
// than as black.
struct Colour {
  bool set = false;
  COLORREF value = 0;
};

class Reader {
 public:
  // Keeps a reference to the caller's runs and appends to them; the bytes are not copied and must
  // outlive the reader.
  Reader(const char* data, std::size_t size, const CharFormat& base, std::vector<RtfRun>& runs)
      : p_(data), end_(data + size), base_(base), runs_(runs) {
    state_.format = base;
  }

  void read() {
    // Past the opening brace, which the caller has checked.
    ++p_;
    while (p_ < end_) {
      const char c = *p_++;
      switch (c) {
        case '{':
          openGroup();
          break;
        case '}':
          if (!closeGroup()) return;
          break;
        case '\\':
          controlWord();
          break;
        case '\r':
        // Raw line breaks only wrap the source; a paragraph needs "\par" or a backslash before the
        // break.
        case '\n':
          break;
        case '\t':
          character(L'\t');
          break;
        default:
          // The cast matters where char is signed: bytes from 0x80 up would be negative and be
          // dropped as control codes.
          if (static_cast<unsigned char>(c) >= 0x20) byte(static_cast<unsigned char>(c));
          break;
      }
    }
    flushSurrogate();
  }

 private:
  void openGroup() {
    skip_ = 0;
    // Once one group is too deep, those inside it are only counted, so that each '}' is matched
    // with the right '{'. No state is pushed for them and closeGroup pops none.
    if (overflow_ > 0 || stack_.size() >= kMaxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(state_);
  }

  // False at the end of the document's own group.
  bool closeGroup() {
    skip_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return true;
    }
    // Catches a last font entry with no ';' before its brace; after a ';' the number is already -1
    // and this does nothing.
    if (state_.destination == Destination::FontTable) endFont();
    // The document's own brace was passed in read without a push, so an empty stack here means
    // that group is closing.
    if (stack_.empty()) return false;
    const bool leavingFonts =
        state_.destination == Destination::FontTable && stack_.back().destination != Destination::FontTable;
    state_ = stack_.back();
    stack_.pop_back();
    // Runs after the pop, so that the state just restored gets the default face too.
    if (leavingFonts) applyDefaultFont();
    return true;
  }

  void controlWord() {
    if (p_ >= end_) return;
    if (!isLetter(*p_)) {
      controlSymbol(*p_++);
      return;
    }
    std::string word;
    while (p_ < end_ && isLetter(*p_)) {
      // Letters beyond 32 are consumed but not kept, so a very long word cannot turn into text or
      // grow the string.
      if (word.size() < 32) word += *p_;
      ++p_;
    }
    bool negative = false, hasParam = false;
    long long value = 0;
    // The '-' belongs to the number only when a digit follows; otherwise it stays in the input as
    // text.
    if (p_ < end_ && *p_ == '-' && p_ + 1 < end_ && isDigit(p_[1])) {
      negative = true;
      ++p_;
    }
    while (p_ < end_ && isDigit(*p_)) {
      hasParam = true;
      // Capped at each digit, so the sum always fits in a long long and the result in a long,
      // however many digits come.
      value = std::min<long long>(value * 10 + (*p_ - '0'), 0x7FFFFFFF);
      ++p_;
    }
    // One space ends the word and is not text; a second one would be shown.
    if (p_ < end_ && *p_ == ' ') ++p_;
    const long param = static_cast<long>(negative ? -value : value);
    // "bin" is let through because the raw bytes after it may hold braces and backslashes, which
    // must not be parsed.
    if (skip_ > 0 && word != "bin") {
      // A control word in the place of a "\u"'s stand-in counts as one of them.
      --skip_;
      return;
    }
    keyword(word, hasParam, param);
  }

  void controlSymbol(char c) {
    switch (c) {
      case '\'': {
        const int high = p_ < end_ ? hexValue(*p_) : -1;
        if (high < 0) return;
        ++p_;
        const int low = p_ < end_ ? hexValue(*p_) : -1;
        // Half an escape stands for nothing.
        if (low < 0) return;
        ++p_;
        byte(static_cast<unsigned char>(high * 16 + low));
        return;
      }
      case '\\':
      case '{':
      case '}':
        byte(static_cast<unsigned char>(c));
        return;
      case '~':
        character(0x00A0);
        return;
      case '_':
        character(L'-');
        return;
      case '*':
        // Whatever word follows, keyword then ignores it along with the rest of the group, even a
        // destination it knows.
        state_.destination = Destination::Skip;
        return;
      case '\r':
      case '\n':
        character(L'\r');
        return;
      case '\t':
        character(L'\t');
        return;
      default:
        // "\-" (optional hyphen), "\:", "\|" and anything else show nothing.
        return;
    }
  }

  void keyword(const std::string& word, bool hasParam, long param) {
    // In skipped groups only "bin" still matters, for its data has to be stepped over to find the
    // closing brace.
    if (state_.destination == Destination::Skip || overflow_ > 0) {
      if (word == "bin") skipBinary(hasParam ? param : 0);
      return;
    }
    if (state_.destination == Destination::FontTable) {
      if (word == "f") {
        // Stores the entry before this one if it is still open, then starts the next under its own
        // number.
        endFont();
        fontNumber_ = param;
      } else if (isSkipped(word)) {
        state_.destination = Destination::Skip;
      }
      return;
    }
    if (state_.destination == Destination::ColourTable) {
      const BYTE component = static_cast<BYTE>(std::clamp(param, 0L, 255L));
      if (word == "red") {
        colour_.set = true;
        // Each component replaces its own byte of the COLORREF, red lowest:
        // "\red255\green128\blue0" gives 0x0000FF, then 0x0080FF, and stays so.
        colour_.value = (colour_.value & 0xFFFF00) | component;
      } else if (word == "green") {
        colour_.set = true;
        colour_.value = (colour_.value & 0xFF00FF) | (static_cast<COLORREF>(component) << 8);
      } else if (word == "blue") {
        colour_.set = true;
        colour_.value = (colour_.value & 0x00FFFF) | (static_cast<COLORREF>(component) << 16);
      }
      return;
    }
    // "\b" and "\b1" switch on, "\b0" switches off.
    const bool on = !hasParam || param != 0;
    CharFormat& f = state_.format;
    if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") {
      character(L'\r');
    } else if (word == "tab" || word == "cell") {
      character(L'\t');
    } else if (word == "b") {
      setEffect(CFE_BOLD, on);
    } else if (word == "i") {
      setEffect(CFE_ITALIC, on);
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth" ||
               word == "uldash" || word == "ulwave") {
      setEffect(CFE_UNDERLINE, on);
    } else if (word == "ulnone") {
      setEffect(CFE_UNDERLINE, false);
    } else if (word == "strike") {
      setEffect(CFE_STRIKEOUT, on);
    } else if (word == "fs") {
      // Half points to twips: "\fs24" is 12 points, 24 * 10 = 240. A bare "\fs" counts as 24.
      f.height = (hasParam ? std::clamp(param, 1L, kMaxHalfPoints) : 24) * 10;
    } else if (word == "f") {
      auto font = fonts_.find(param);
      if (font != fonts_.end()) f.face = font->second;
    } else if (word == "cf") {
      // With "{\colortbl;\red255\green0\blue0;}" entry 0 is unset and entry 1 is red, so "\cf0"
      // gives the automatic colour and "\cf1" red. An index outside the table acts like an unset
      // entry.
      const Colour c = param >= 0 && static_cast<std::size_t>(param) < colours_.size()
                           ? colours_[static_cast<std::size_t>(param)]
                           : Colour{};
      if (c.set) {
        f.effects &= ~static_cast<DWORD>(CFE_AUTOCOLOR);
        f.colour = c.value;
      } else {
        f.effects |= CFE_AUTOCOLOR;
        f.colour = 0;
      }
    } else if (word == "v") {
      state_.hidden = on;
    } else if (word == "plain") {
      f = base_;
      state_.hidden = false;
    } else if (word == "u" && hasParam) {
      // A 16-bit value, negative above 32767.
      unicode(static_cast<wchar_t>(static_cast<unsigned long>(param) & 0xFFFF));
      skip_ = state_.uc;
    } else if (word == "uc") {
      // Held in the state, so a group's own count ends with the group.
      state_.uc = std::clamp(hasParam ? param : 1L, 0L, 16L);
    } else if (word == "deff") {
      // Only remembered here; the number is looked up when the font table's group closes, since
      // the names come after this word.
      defaultFont_ = param;
      hasDefaultFont_ = true;
    } else if (word == "fonttbl") {
      state_.destination = Destination::FontTable;
    } else if (word == "colortbl") {
      state_.destination = Destination::ColourTable;
      colours_.clear();
      // A second colour table replaces the first, and no half-read entry is carried into it.
      colour_ = Colour{};
    } else if (word == "bin") {
      skipBinary(hasParam ? param : 0);
    } else if (isSkipped(word)) {
      state_.destination = Destination::Skip;
    } else if (const wchar_t named = namedCharacter(word)) {
      character(named);
    }
    // Any other word (paragraph formatting among them) changes nothing shown.
  }

  void setEffect(DWORD effect, bool on) {
    if (on)
      state_.format.effects |= effect;
    else
      state_.format.effects &= ~effect;
  }

  // Stops at the end of the input when the count is too large, and treats a negative count as 0.
  void skipBinary(long count) {
    const std::size_t left = static_cast<std::size_t>(end_ - p_);
    p_ += std::min(left, static_cast<std::size_t>(std::max(0L, count)));
  }

  // A byte of text in the document's code page.
  void byte(unsigned char b) {
    if (state_.destination == Destination::ColourTable) {
      // Only the separator counts here; the components came in through keyword.
      if (b == ';') {
        colours_.push_back(colour_);
        colour_ = Colour{};
      }
      return;
    }
    if (state_.destination == Destination::FontTable) {
      if (b == ';')
        endFont();
      else if (fontName_.size() < 64)
        fontName_ += fromByte(b);
      return;
    }
    character(fromByte(b));
  }

  // A "\u" character: a pair of surrogates makes one character.
  void unicode(wchar_t c) {
    if (state_.destination != Destination::Text || overflow_ > 0) return;
    if (c >= 0xDC00 && c <= 0xDFFF && surrogate_ != 0) {
      const wchar_t whole = static_cast<wchar_t>(0x10000 + ((surrogate_ - 0xD800) << 10) + (c - 0xDC00));
      surrogate_ = 0;
      put(whole);
      return;
    }
    flushSurrogate();
    if (c >= 0xD800 && c <= 0xDBFF) {
      surrogate_ = c;
      return;
    }
    put(c >= 0xDC00 && c <= 0xDFFF ? kReplacement : c);
  }

  void character(wchar_t c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    if (state_.destination != Destination::Text || overflow_ > 0) return;
    flushSurrogate();
    put(c);
  }

  void flushSurrogate() {
    if (surrogate_ == 0) return;
    // Cleared before put, so that the half is replaced only once.
    surrogate_ = 0;
    put(kReplacement);
  }

  void put(wchar_t c) {
    if (state_.hidden) return;
    // Formats are compared when a character arrives, so "\b\b0" with nothing between leaves no
    // empty run behind.
    if (runs_.empty() || runs_.back().format != state_.format) runs_.push_back(RtfRun{std::wstring(), state_.format});
    runs_.back().text += c;
  }

  // Stores the collected name under the current number, without outer spaces and cut to what a
  // face name field holds. An empty name leaves the table as it was, a repeated number takes the
  // later name, and the reset to -1 makes a second call harmless.
  void endFont() {
    if (fontNumber_ >= 0) {
      std::wstring name = fontName_;
      while (!name.empty() && name.back() == L' ') name.pop_back();
      while (!name.empty() && name.front() == L' ') name.erase(name.begin());
      name.resize(std::min<std::size_t>(name.size(), LF_FACESIZE_RICH - 1));
      if (!name.empty()) fonts_[fontNumber_] = name;
    }
    fontNumber_ = -1;
    fontName_.clear();
  }

  void applyDefaultFont() {
    if (!hasDefaultFont_) return;
    auto font = fonts_.find(defaultFont_);
    if (font == fonts_.end()) return;
    base_.face = font->second;
    state_.format.face = font->second;
    // The saved states need the face as well, or closing a group would bring back the old one;
    // base_ has it for "\plain".
    for (State& s : stack_) s.format.face = font->second;
  }

  const char* p_;
  const char* end_;
  CharFormat base_;
  std::vector<RtfRun>& runs_;
  State state_;
  std::vector<State> stack_;
  std::size_t overflow_ = 0;  // groups opened beyond kMaxDepth
  long skip_ = 0;             // stand-ins of a "\u" still to pass over
  wchar_t surrogate_ = 0;     // the first half of a pair, waiting for the second
  std::map<long, std::wstring> fonts_;
  long fontNumber_ = -1;
  std::wstring fontName_;
  long defaultFont_ = 0;
  bool hasDefaultFont_ = false;
  std::vector<Colour> colours_;
  Colour colour_;
};

}  // namespace
}  // namespace rtf

bool readRtf(const char* data, std::size_t size, const CharFormat& base, std::vector<RtfRun>& runs) {
  runs.clear();
  // The length is tested before memcmp reads five bytes. The runs are emptied even when the answer
  // is false.
  if (data == nullptr || size < 5 || std::memcmp(data, "{\\rtf", 5) != 0) return false;
  rtf::Reader(data, size, base, runs).read();
  return true;
}

}  // namespace detail
}  // namespace controls
