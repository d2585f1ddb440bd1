/*
 * Wraps one compiled std::regex behind a pointer, so that the header needs no regex types. The
 * matching methods differ in whether the whole text or a part must match, and those that report
 * groups share one conversion to plain strings.
 */
#include "support/TextPattern.h"

#include <regex>

namespace VRQTest {

// Complete only here, which is why the destructor and the moves are defaulted in this source. A
// moved-from pattern holds null and must not be matched with.
struct TextPattern::Compiled {
  std::regex expression;
};

namespace {

std::vector<std::string> groupsOf(const std::smatch& match) {
  std::vector<std::string> groups;
  groups.reserve(match.size());
  // A group that took no part gives an empty string, so indexes still follow the pattern's
  // numbering, with the whole match at 0.
  for (const auto& group : match) groups.push_back(group.str());
  return groups;
}

}  // namespace

TextPattern::TextPattern(const std::string& pattern) : compiled_(new Compiled{std::regex(pattern)}) {}
TextPattern::~TextPattern() = default;
TextPattern::TextPattern(TextPattern&&) noexcept = default;
TextPattern& TextPattern::operator=(TextPattern&&) noexcept = default;

bool TextPattern::matches(const std::string& text) const { return std::regex_match(text, compiled_->expression); }

bool TextPattern::matches(const std::string& text, std::vector<std::string>& groups) const {
  std::smatch match;
  // Without a match the caller's `groups` keeps its old content.
  if (!std::regex_match(text, match, compiled_->expression)) return false;
  groups = groupsOf(match);
  return true;
}

bool TextPattern::foundIn(const std::string& text) const { return std::regex_search(text, compiled_->expression); }

bool TextPattern::foundIn(const std::string& text, std::vector<std::string>& groups) const {
  std::smatch match;
  if (!std::regex_search(text, match, compiled_->expression)) return false;
  groups = groupsOf(match);
  return true;
}

std::vector<std::vector<std::string>> TextPattern::allIn(const std::string& text) const {
  std::vector<std::vector<std::string>> all;
  // For example, a(b)? over "ab a" gives {"ab", "b"} and then {"a", ""}.
  for (std::sregex_iterator it(text.begin(), text.end(), compiled_->expression), end; it != end; ++it)
    all.push_back(groupsOf(*it));
  return all;
}

std::string TextPattern::replacedIn(const std::string& text, const std::string& with) const {
  return std::regex_replace(text, compiled_->expression, with);
}

}  // namespace VRQTest
