#include "VRQSoap/ElementShapeScanner.h"

#include <cstring>

#include "VRQSoap/ClientApiTypes.h"

namespace VRQSoap {

ElementShapeScanner::ElementShapeScanner(unsigned maxDepth, std::size_t maxChildren)
    : maxDepth_(maxDepth), maxChildren_(maxChildren), children_(maxDepth + 2, 0), names_(maxDepth + 2) {}

void ElementShapeScanner::reset() {
  state_ = State::Text;
  quote_ = 0;
  markup_.clear();
  brackets_ = 0;
  depth_ = 0;
  children_.assign(children_.size(), 0);
  name_.clear();
  endName_.clear();
  error_ = 0;
}

void ElementShapeScanner::open() {
  if (++children_[depth_] > maxChildren_) {
    error_ = SOAP_OCCURS;
    return;
  }
  if (++depth_ > maxDepth_) {
    error_ = SOAP_LEVEL;
    return;
  }
  children_[depth_] = 0;
}

void ElementShapeScanner::named() {
  if (error_ == 0) names_[depth_].swap(name_);
  name_.clear();
}

void ElementShapeScanner::close() {
  if (depth_ > 0) --depth_;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void ElementShapeScanner::step(char c) {
  switch (state_) {
    case State::Text:
      if (c == '<') state_ = State::Lt;
      break;
    case State::Lt:
      if (c == '/') {
        endName_.clear();
        state_ = State::EndTag;
      } else if (c == '?') {
        state_ = State::Pi;
      } else if (c == '!') {
        markup_.clear();
        state_ = State::Bang;
      } else {
        open();
        name_.assign(1, c);
        state_ = State::StartName;
      }
      break;
    case State::StartName:
      if (isBlank(c) || c == '/' || c == '>') {
        named();
        state_ = State::StartTag;
        step(c);
      } else {
        name_ += c;
      }
      break;
    case State::StartTag:
      if (c == '"' || c == '\'') {
        quote_ = c;
        state_ = State::Quote;
      } else if (c == '/') {
        state_ = State::StartSlash;
      } else if (c == '>') {
        state_ = State::Text;
      }
      break;
    case State::Quote:
      if (c == quote_) state_ = State::StartTag;
      break;
    case State::StartSlash:
      if (c == '>') {
        close();
        state_ = State::Text;
      } else {
        state_ = State::StartTag;
        step(c);
      }
      break;
    case State::EndTag:
      if (c == '>') {
        while (!endName_.empty() && isBlank(endName_.back())) endName_.pop_back();
        if (depth_ == 0 || endName_ != names_[depth_]) {
          error_ = SOAP_TAG_MISMATCH;
          return;
        }
        close();
        state_ = State::Text;
      }
      break;
    case State::Pi:
      if (c == '?') state_ = State::PiQuestion;
      break;
    case State::PiQuestion:
      state_ = c == '>' ? State::Text : c == '?' ? State::PiQuestion : State::Pi;
      break;
    case State::Bang: {
      markup_ += c;
      static const std::string kComment = "--";
      static const std::string kCData = "[CDATA[";
      if (markup_ == kComment) {
        markup_.clear();
        state_ = State::Comment;
      } else if (markup_ == kCData) {
        markup_.clear();
        state_ = State::CData;
      } else if (kComment.compare(0, markup_.size(), markup_) != 0 && kCData.compare(0, markup_.size(), markup_) != 0) {
        // A declaration ("<!DOCTYPE ... [ ... ]>"): its inner markup
        // declarations are no elements.
        brackets_ = 0;
        state_ = State::Declaration;
        step(c);
      }
      break;
    }
    case State::Comment:
      markup_ += c;
      if (markup_.size() > 3) markup_.erase(0, markup_.size() - 3);
      if (markup_ == "-->") state_ = State::Text;
      break;
    case State::CData:
      markup_ += c;
      if (markup_.size() > 3) markup_.erase(0, markup_.size() - 3);
      if (markup_ == "]]>") state_ = State::Text;
      break;
    case State::Declaration:
      if (c == '[') {
        ++brackets_;
      } else if (c == ']') {
        if (brackets_ > 0) --brackets_;
      } else if (c == '>' && brackets_ == 0) {
        state_ = State::Text;
      }
      break;
  }
}

bool ElementShapeScanner::feed(const char* data, std::size_t size) {
  const char* at = data;
  const char* const end = data + size;
  while (at < end && error_ == 0) {
    // Most bytes are text, quoted values or the names inside a tag, which
    // change nothing until the byte that ends them: skipped at once.
    const char* stop = at;
    switch (state_) {
      case State::Text:
        stop = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at)));
        break;
      case State::Quote:
        stop = static_cast<const char*>(std::memchr(at, quote_, static_cast<std::size_t>(end - at)));
        break;
      case State::EndTag:
        stop = static_cast<const char*>(std::memchr(at, '>', static_cast<std::size_t>(end - at)));
        endName_.append(at, stop == nullptr ? end : stop);
        break;
      case State::StartTag:
        while (stop < end && *stop != '"' && *stop != '\'' && *stop != '/' && *stop != '>') ++stop;
        break;
      default:
        break;
    }
    if (stop == nullptr || stop == end) break;
    step(*stop);
    at = stop + 1;
  }
  return error_ == 0;
}

}  // namespace VRQSoap
