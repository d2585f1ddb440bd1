#pragma once
// Splits a text into words for spell checking while the user types, keeping
// where each word starts. A mail address (user, at sign, dotted domain) stays
// one word. The word at the very end of the text counts too, delimiter after
// it or not: it is the one being typed, the one most in need of a check.

#include <string>
#include <vector>

namespace VRQ {

class WordParser {
 public:
  struct TextElement {
    std::wstring word;
    bool valid = false;  // set by the spell checker
    int position = -1;   // -1: open element without a character yet
  };
  typedef std::vector<TextElement>::iterator iterator;
  typedef std::vector<TextElement>::const_iterator const_iterator;

  WordParser();
  explicit WordParser(const std::wstring& text);
  WordParser(const WordParser& other);
  virtual ~WordParser();

  iterator begin();
  iterator end();
  const_iterator begin() const;
  const_iterator end() const;
  bool empty() const;
  void clear();

  // Same words at the same places; `valid` and the text are not compared.
  bool operator==(const WordParser& other) const;
  WordParser& operator=(const WordParser& other);

  // The word at or before `pos` (the first word for a position before it,
  // the last one for a position past the text).
  bool nearestWord(int pos, int& start, int& length) const;

 private:
  void parseText(const std::wstring& text);
  static bool isDelimiter(wchar_t c);
  bool isDotInAddress(const std::wstring& text, std::size_t index) const;

  std::wstring text_;
  std::vector<TextElement> elements_;
};

}  // namespace VRQ
