/*
 * Holds one named group of preferences in memory as two maps under one recursive mutex: plain
 * values as UTF-8 text and secrets in their own type. Typed getters parse the text and fall back
 * to the caller's default; typed setters turn their value into text and end in setText, which
 * drops a write that changes nothing. A real change goes through markChanged, which counts it,
 * flags the shared state and tells the writer if there is one. Whole-group calls such as
 * replaceAll and clearAll swap the contents without that notice.
 */
#include "vrqdata/PrefsGroup.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {
namespace {

using Guard = ACE_Guard<ACE_Recursive_Thread_Mutex>;

std::string utf8(const std::wstring& text) { return toCodePage(text, CP_UTF8); }

}  // namespace

PrefsGroup::PrefsGroup(const char* name) : name_(name) {}

PrefsGroup::~PrefsGroup() = default;

bool PrefsGroup::has(const char* key) const {
  Guard guard(mutex_);
  return values_.count(key) != 0 || secrets_.count(key) != 0;
}

// Just "1" and "0" count as stored booleans; other text, such as "true", gives the default like a
// missing key.
bool PrefsGroup::getBool(const char* key, bool defaultValue) const {
  Guard guard(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (it->second == "1") return true;
  if (it->second == "0") return false;
  return defaultValue;
}

int PrefsGroup::getInt(const char* key, int defaultValue) const {
  Guard guard(mutex_);
  const auto it = values_.find(key);
  // Empty text has to be caught here: strtol would give 0 with `end` at the terminator, which
  // passes the checks below as a valid number.
  if (it == values_.end() || it->second.empty()) return defaultValue;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(it->second.c_str(), &end, 10);
  // The whole text must be a number that fits an int. "12x" leaves `end` at the x and gives the
  // default, and so does a value that strtol reports as out of range through errno, which is why
  // errno is cleared first.
  if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return defaultValue;
  return static_cast<int>(value);
}

std::wstring PrefsGroup::getString(const char* key, const std::wstring& defaultValue) const {
  Guard guard(mutex_);
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : fromUtf8(it->second);
}

std::string PrefsGroup::getNarrow(const char* key, const std::string& defaultValue) const {
  Guard guard(mutex_);
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

// Lists are kept one item a line.
std::map<std::wstring, std::wstring> PrefsGroup::getMap(const char* key) const {
  std::map<std::wstring, std::wstring> map;
  for (const std::wstring& line : getList(key)) {
    const std::size_t tab = line.find(L'\t');
    // Split at the first tab, so a value may hold tabs itself: "a\tb\tc" reads as key "a" and
    // value "b\tc". A line without a tab is skipped, and of two lines with the same key the later
    // one wins.
    if (tab != std::wstring::npos) map[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return map;
}

bool PrefsGroup::setMap(const char* key, const std::map<std::wstring, std::wstring>& value) {
  std::vector<std::wstring> lines;
  for (const auto& entry : value) lines.push_back(entry.first + L"\t" + entry.second);
  return setList(key, lines);
}

std::vector<std::wstring> PrefsGroup::getList(const char* key) const {
  std::vector<std::wstring> items;
  const std::string text = getNarrow(key, "");
  std::size_t start = 0;
  // Splitting on the newline byte before decoding is sound because in UTF-8 that byte is never
  // part of a longer character. Empty lines between others come back as empty items: "\nb" gives
  // "" and "b".
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    items.push_back(fromUtf8(text.substr(start, end - start)));
    start = end + 1;
  }
  return items;
}

SelfCleanWString PrefsGroup::getSecret(const char* key) const {
  Guard guard(mutex_);
  const auto it = secrets_.find(key);
  return it == secrets_.end() ? SelfCleanWString() : it->second.get();
}

// The common end of the plain setters. Returns true when the stored text changed; a key that was
// missing counts as changed even for empty text.
bool PrefsGroup::setText(const char* key, const std::string& text) {
  {
    Guard guard(mutex_);
    auto it = values_.find(key);
    if (it != values_.end() && it->second == text) return false;
    values_[key] = text;
  }
  // Called after the guard's scope has ended, so this method's own lock is not held while the
  // writer runs. The setters that take a default still hold theirs.
  markChanged(key);
  return true;
}

void PrefsGroup::markChanged(const char* key) {
  ++changes_;
  // A group without shared state only counts its changes; no flag is set and no writer is told.
  if (state_ == nullptr) return;
  state_->changed = true;
  // The pointer is loaded once, so the null test and the call use the same writer even if another
  // thread swaps it in between.
  if (PrefsWriter* writer = state_->writer.load()) writer->valueChanged(*this, key);
}

// Tells a missing key from an empty value, which getNarrow with an empty default cannot. On false
// `value` keeps what it had.
bool PrefsGroup::storedValue(const char* key, std::string& value) const {
  Guard guard(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return false;
  value = it->second;
  return true;
}

bool PrefsGroup::storedSecret(const char* key, WipedString& value) const {
  Guard guard(mutex_);
  const auto it = secrets_.find(key);
  if (it == secrets_.end()) return false;
  value = it->second.get().toUtf8();
  return true;
}

bool PrefsGroup::setBool(const char* key, bool value) { return setText(key, value ? "1" : "0"); }
bool PrefsGroup::setInt(const char* key, int value) { return setText(key, std::to_string(value)); }
bool PrefsGroup::setString(const char* key, const std::wstring& value) { return setText(key, utf8(value)); }
bool PrefsGroup::setNarrow(const char* key, const std::string& value) { return setText(key, value); }

// True when a missing key is to stay missing although its default is being set. Reads values_
// without locking, so the caller must hold mutex_.
bool PrefsGroup::keepsDefaultUnstored(const char* key) const {
  return state_ != nullptr && state_->defaultsUnstored.load() > 0 && values_.count(key) == 0;
}
bool PrefsGroup::setBool(const char* key, bool value, bool defaultValue) {
  // Held across both the test and the write, so no other thread can store the key in between.
  // setText locks again on the same thread, which needs the recursive mutex.
  Guard guard(mutex_);
  // With defaults unstored, setting true with default true on a missing key stores nothing and
  // returns false. If the key holds "0", the same call stores "1", since skipping it would leave
  // the old value in force.
  return value == defaultValue && keepsDefaultUnstored(key) ? false : setBool(key, value);
}
bool PrefsGroup::setInt(const char* key, int value, int defaultValue) {
  Guard guard(mutex_);
  return value == defaultValue && keepsDefaultUnstored(key) ? false : setInt(key, value);
}
bool PrefsGroup::setString(const char* key, const std::wstring& value, const std::wstring& defaultValue) {
  Guard guard(mutex_);
  return value == defaultValue && keepsDefaultUnstored(key) ? false : setString(key, value);
}

bool PrefsGroup::setList(const char* key, const std::vector<std::wstring>& value) {
  // A missing list reads as empty: storing an empty one changes nothing.
  if (value.empty() && !has(key)) return false;
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::wstring& item = value[i];
    // By position, not by what was written: an empty first item keeps its place.
    if (i > 0) text += '\n';
    // A line break inside an item would split it on reading.
    std::wstring flat = item;
    for (wchar_t& c : flat) {
      if (c == L'\n') c = L' ';
    }
    text += utf8(flat);
  }
  return setText(key, text);
}

bool PrefsGroup::setSecret(const char* key, const SelfCleanWString& value) {
  {
    Guard guard(mutex_);
    auto it = secrets_.find(key);
    if (it != secrets_.end() && it->second.get() == value) return false;
    // Clearing a secret that was never there is no change. An existing secret set to empty keeps
    // its key, with an empty value.
    if (it == secrets_.end() && value.empty()) return false;
    secrets_[key].set(value);
  }
  markChanged(key);
  return true;
}

bool PrefsGroup::remove(const char* key) {
  {
    Guard guard(mutex_);
    // The sum makes both erases run; a short-circuiting test would leave the secret behind when a
    // plain value had the same key.
    if (values_.erase(key) + secrets_.erase(key) == 0) return false;
  }
  markChanged(key);
  return true;
}

bool PrefsGroup::listenersEnabled() const { return state_ != nullptr && state_->listenersEnabled; }

void PrefsGroup::replaceAll(std::map<std::string, std::string> values, std::map<std::string, SecureWString> secrets) {
  Guard guard(mutex_);
  values_ = std::move(values);
  secrets_ = std::move(secrets);
}

void PrefsGroup::collect(std::map<std::string, std::string>& values,
                         std::map<std::string, WipedString>& secrets) const {
  Guard guard(mutex_);
  values = values_;
  // Both outputs are replaced, not merged: `values` by the assignment, `secrets` by this clear
  // before the loop fills it.
  secrets.clear();
  for (const auto& entry : secrets_) secrets[entry.first] = entry.second.get().toUtf8();
}

void PrefsGroup::clearAll() {
  Guard guard(mutex_);
  values_.clear();
  secrets_.clear();
}

}  // namespace Data
}  // namespace VRQ
