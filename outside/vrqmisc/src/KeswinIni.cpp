/*
 * Reads the client's ini file into typed settings and can write out a sample file with all
 * defaults. One definition list, included twice with different macros, yields both the default
 * assignments and a table of section, key, parser and formatter. Reading splits the text into
 * lines, looks each key up in that table and lets the row's parser store the value. A value that
 * does not parse leaves its field alone, and reading does not reset first, so a second file is
 * laid over the first until reset is called.
 */
#include "vrqmisc/KeswinIni.h"
#include "Misc/Runtime.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/BuildInfo.h"

namespace VRQ {
namespace Data {
namespace {

// The result is a view into the caller's text, which must outlive it. Carriage returns count as
// blanks, so files with Windows line ends read the same.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds ASCII letters only, independent of the locale. Both texts must end together: "tru" does
// not equal "true".
bool sameIgnoringCase(std::string_view a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// Writes to the output only when a word is recognised; the caller relies on this to keep the
// earlier value.
bool parseBool(std::string_view text, bool& out) {
  for (const char* yes : {"true", "yes", "on", "1"}) {
    if (sameIgnoringCase(text, yes)) return out = true, true;
  }
  for (const char* no : {"false", "no", "off", "0"}) {
    if (sameIgnoringCase(text, no)) return out = false, true;
  }
  return false;
}

bool parseInt(std::string_view text, int& out) {
  // strtol needs a terminated string, which a view into the file does not give.
  const std::string digits(text);
  if (digits.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(digits.c_str(), &end, 10);
  // The whole text must be a number, so "12x" fails at the x. The limits matter where long is
  // wider than int, and errno reports what does not fit even a long.
  if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

bool parseWText(std::string_view text, std::wstring& out) {
  out = fromUtf8(std::string(text));
  return true;
}

bool parseText(std::string_view text, std::string& out) {
  out.assign(text.data(), text.size());
  return true;
}

// Replaces the default list instead of adding to it. Empty items are dropped: "a, ,b" gives a and
// b, and an empty value gives an empty list. An item cannot contain a comma.
bool parseList(std::string_view text, std::vector<std::wstring>& out) {
  out.clear();
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = trimmed(text.substr(0, comma));
    if (!item.empty()) out.push_back(fromUtf8(std::string(item)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return true;
}

bool parseSecret(std::string_view text, WipedString& out) {
  out.assign(text.data(), text.size());
  return true;
}

std::string formatBool(bool value) { return value ? "true" : "false"; }
std::string formatInt(int value) { return std::to_string(value); }
std::string formatWText(const std::wstring& value) { return toCodePage(value, CP_UTF8); }
std::string formatText(const std::string& value) { return value; }
std::string formatList(const std::vector<std::wstring>& value) {
  std::string text;
  for (const std::wstring& item : value) {
    if (!text.empty()) text += ", ";
    text += toCodePage(item, CP_UTF8);
  }
  return text;
}
// The table macro pastes the kind onto "parse" and "format", so the kind Flag needs a pair of its
// own name although it reads like Bool.
bool parseFlag(std::string_view text, bool& out) { return parseBool(text, out); }
std::string formatFlag(bool value) { return formatBool(value); }
std::string formatSecret(const WipedString& value) { return std::string(value.begin(), value.end()); }

}  // namespace

// One row of the table. The functions are plain pointers, which works because the lambdas that
// fill them capture nothing and get the object as an argument.
struct KeswinIni::Setting {
  const char* section;
  const char* key;
  const char* comment;
  bool (*read)(KeswinIni& ini, std::string_view text);
  std::string (*format)(const KeswinIni& ini);
};

// The table is built on the first call and shared by all objects. Each line of the definition list
// becomes one row, in the list's order.
const KeswinIni::Setting* KeswinIni::settings(std::size_t& count) {
  static const Setting table[] = {
#define KESWIN_SETTING(kind, getter, section, key, def, comment)                                             \
  {section, key, comment,                                                                                    \
   [](KeswinIni& ini, std::string_view text) { return parse##kind(text, ini.KESWIN_FIELD_##kind(getter)); }, \
   [](const KeswinIni& ini) { return format##kind(ini.KESWIN_FIELD_##kind(getter)); }},
#include "vrqmisc/KeswinIniSettings.def"
#undef KESWIN_SETTING
  };
  count = sizeof(table) / sizeof(table[0]);
  return table;
}

KeswinIni& KeswinIni::instance() {
  return VRQ::Misc::Runtime::current().object<KeswinIni>([] { return new KeswinIni; });
}

KeswinIni::KeswinIni() : userAgentVersionNumber_(getBuildVersion()) { assignDefaults(); }

KeswinIni::~KeswinIni() = default;

// The second use of the definition list, so a setting added there gets its default here as well.
// The user agent version is not in the list and survives a reset.
void KeswinIni::assignDefaults() {
#define KESWIN_SETTING(kind, getter, section, key, def, comment) KESWIN_FIELD_##kind(getter) = KESWIN_TYPE_##kind(def);
#include "vrqmisc/KeswinIniSettings.def"
#undef KESWIN_SETTING
  badLines_ = 0;
}

void KeswinIni::reset() { assignDefaults(); }

bool KeswinIni::readKeswinIniFile(const std::wstring& path) {
  std::wstring local = path;
  std::ifstream in(toCurrentCodePage(normalizeFilePath(local, PathNormalizer::Slash)), std::ios::binary);
  if (!in) {
    VRQ_TRACE_ERROR("Cannot read the client ini " << path << "; using the defaults");
    return false;
  }
  // The file may hold key material: keep its bytes in a buffer that wipes itself.
  WipedString text;
  char chunk[4096];
  // The last read comes up short and fails, yet its bytes count: a file of 5000 bytes gives 4096,
  // then 904 through gcount, then 0 and the loop ends.
  while (in.read(chunk, sizeof(chunk)) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  // The chunk is an ordinary array and would otherwise leave the last part of the file on the
  // stack.
  secureWipe(chunk, sizeof(chunk));
  readKeswinIniText(std::string_view(text.data(), text.size()));
  return true;
}

void KeswinIni::readKeswinIniText(std::string_view text) {
  // A UTF-8 byte order mark would otherwise stick to the first line and hide its section header.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t count = 0;
  const Setting* table = settings(count);
  std::string section;
  int badLines = 0;
  int badValues = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // Only the view moves on; the line taken above still points into the unchanged text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) {
        ++badLines;
        continue;
      }
      // For "[ Sip ]" the bracket is at 6, so five characters are taken and trimmed to "Sip".
      section.assign(trimmed(line.substr(1, close - 1)));
      continue;
    }
    // The first "=" divides the line, so a value may contain more of them.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      ++badLines;
      continue;
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    std::string_view value = trimmed(line.substr(equals + 1));
    // Quotes go after the trimming, so blanks inside them are kept. The size test leaves a single
    // quote character as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // A key without a row is passed over silently and not counted as a bad line. When a key occurs
    // twice in the text, the later valid value stays.
    for (std::size_t i = 0; i < count; ++i) {
      if (!sameIgnoringCase(key, table[i].key) || !sameIgnoringCase(section, table[i].section)) continue;
      // Only the setting's name is traced, never its value.
      if (!table[i].read(*this, value)) {
        ++badValues;
        VRQ_TRACE_ERROR("Client ini: the value of " << table[i].section << "/" << table[i].key
                                                    << " is not valid; its default stays");
      }
      break;
    }
  }
  // Adds up over several reads until the defaults are assigned again; invalid values are not
  // included.
  badLines_ += badLines;
  if (badLines > 0) VRQ_TRACE_ERROR("Client ini: " << badLines << " unreadable lines skipped");
  (void)badValues;
}

std::string KeswinIni::defaultIniText() {
  // A fresh object supplies the values, so nothing loaded into the shared instance gets into the
  // text.
  KeswinIni defaults;
  std::size_t count = 0;
  const Setting* table = settings(count);
  std::ostringstream out;
  out << "; Keswin.ini: the client's configuration, read at start-up.\n"
         "; Every setting is shown with its default; remove or change a line as needed.\n"
         "; Booleans read true/false, yes/no, on/off or 1/0.\n";
  std::string section;
  for (std::size_t i = 0; i < count; ++i) {
    // A header is written whenever the section changes, so the rows of a section must stand
    // together in the list or its header is repeated.
    if (section != table[i].section) {
      section = table[i].section;
      out << "\n[" << section << "]\n";
    }
    out << "; " << (*table[i].comment != '\0' ? table[i].comment : "Part of the XCAP document addresses") << "\n";
    out << table[i].key << "=" << table[i].format(defaults) << "\n";
  }
  return out.str();
}

std::wstring KeswinIni::getUserAgentVersionNumber() const { return userAgentVersionNumber_; }

std::wstring KeswinIni::getUserAgentVersionNumberNoBuild() const {
  std::size_t dot = std::wstring::npos;
  for (int seen = 0; seen < 3; ++seen) {
    dot = userAgentVersionNumber_.find(L'.', dot == std::wstring::npos ? 0 : dot + 1);
    if (dot == std::wstring::npos) return userAgentVersionNumber_;
  }
  return userAgentVersionNumber_.substr(0, dot);
}

void KeswinIni::setUserAgentVersionNumber(const std::wstring& version) { userAgentVersionNumber_ = version; }

// The match is exact, letter case included; any other speed gets the low configuration.
std::string KeswinIni::getSipResendConfig(const std::string& speed) const {
  if (speed == "med") return getSipResendConfigMed_;
  if (speed == "hi") return getSipResendConfigHi_;
  return getSipResendConfigLow_;
}

}  // namespace Data

int getMaxInSessionWindows() { return Data::KeswinIni::instance().getMaxInSessionWindows(); }

std::wstring getKeswinIniPath() { return getInstallationPath() + L"/Keswin.ini"; }

}  // namespace VRQ
