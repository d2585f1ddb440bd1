#include "Misc/WordParser.h"

#include <cwctype>

#include "Misc/DbgMsg.h"

namespace VRQ {

WordParser::WordParser() { VRQ_TRACE_FUNCTION(); }

WordParser::WordParser(const std::wstring& text) : text_(text) {
  VRQ_TRACE_FUNCTION();
  parseText(text_);
}

WordParser::WordParser(const WordParser& other) : text_(other.text_), elements_(other.elements_) {
  VRQ_TRACE_FUNCTION();
}

WordParser::~WordParser() { VRQ_TRACE_FUNCTION(); }

WordParser::iterator WordParser::begin() { return elements_.begin(); }

WordParser::iterator WordParser::end() { return elements_.end(); }

WordParser::const_iterator WordParser::begin() const { return elements_.begin(); }

WordParser::const_iterator WordParser::end() const { return elements_.end(); }

bool WordParser::empty() const { return elements_.empty(); }

void WordParser::clear() {
  VRQ_TRACE_FUNCTION();
  elements_.clear();
  text_.clear();
}

bool WordParser::operator==(const WordParser& other) const {
  VRQ_TRACE_FUNCTION();
  if (elements_.size() != other.elements_.size()) return false;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i].word != other.elements_[i].word || elements_[i].position != other.elements_[i].position)
      return false;
  }
  return true;
}

WordParser& WordParser::operator=(const WordParser& other) {
  VRQ_TRACE_FUNCTION();
  text_ = other.text_;
  elements_ = other.elements_;
  return *this;
}

bool WordParser::nearestWord(int pos, int& start, int& length) const {
  VRQ_TRACE_FUNCTION();
  if (text_.empty() || elements_.empty()) return false;
  const TextElement* chosen = &elements_.back();
  if (pos < static_cast<int>(text_.size())) {
    if (pos <= elements_.front().position) {
      chosen = &elements_.front();
    } else {
      for (const TextElement& e : elements_) {
        if (e.position > pos) break;
        chosen = &e;
      }
    }
  }
  start = chosen->position;
  length = static_cast<int>(chosen->word.size());
  return true;
}

bool WordParser::isDelimiter(wchar_t c) {
  VRQ_TRACE_FUNCTION();
  if (c == L'@') return false;
  return std::iswpunct(static_cast<wint_t>(c)) || std::iswspace(static_cast<wint_t>(c));
}

bool WordParser::isDotInAddress(const std::wstring& text, std::size_t index) const {
  if (text[index] != L'.' || elements_.empty()) return false;
  const std::wstring& word = elements_.back().word;
  const std::size_t at = word.find(L'@');
  if (at == std::wstring::npos || at == 0 || at + 1 == word.size()) return false;
  return index + 1 < text.size() && !isDelimiter(text[index + 1]);
}

void WordParser::parseText(const std::wstring& text) {
  VRQ_TRACE_FUNCTION();
  elements_.clear();
  elements_.push_back(TextElement());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (isDelimiter(c) && !isDotInAddress(text, i)) {
      // Runs of delimiters make no empty words.
      if (elements_.back().position != -1) elements_.push_back(TextElement());
      continue;
    }
    TextElement& current = elements_.back();
    if (current.position == -1) current.position = static_cast<int>(i);
    current.word += c;
  }
  if (!elements_.empty() && elements_.back().position == -1) elements_.pop_back();
}

}  // namespace VRQ
