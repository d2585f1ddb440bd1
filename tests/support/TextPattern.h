#pragma once
// A regular expression (ECMAScript, as std::regex reads it) compiled once and
// matched by the test support: <regex>'s templates cost two to three seconds
// of compile time in every batch of sources that instantiates them, so tests
// reach them through this one source instead.

#include <memory>
#include <string>
#include <vector>

namespace VRQTest {

class TextPattern {
 public:
  // Throws std::regex_error for a pattern that is not one.
  explicit TextPattern(const std::string& pattern);
  ~TextPattern();
  TextPattern(TextPattern&&) noexcept;
  TextPattern& operator=(TextPattern&&) noexcept;

  // The whole of `text` matches; `groups` gets the match and its groups.
  bool matches(const std::string& text) const;
  bool matches(const std::string& text, std::vector<std::string>& groups) const;
  // A part of `text` matches; `groups` gets the first match and its groups.
  bool foundIn(const std::string& text) const;
  bool foundIn(const std::string& text, std::vector<std::string>& groups) const;
  // Every match in `text` in turn, each as the match and its groups.
  std::vector<std::vector<std::string>> allIn(const std::string& text) const;
  // `text` with every match replaced by `with` ($1 and the like name groups).
  std::string replacedIn(const std::string& text, const std::string& with) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace VRQTest
