#include "JsonLineIndex.h"

#include <vector>

namespace VRQ {
namespace Net {

namespace {

struct Frame {
  bool array;
  int index;
  std::string key;
  bool expectKey;
};

// A JSON pointer token: "~" and "/" escaped as the standard says.
std::string pointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

}  // namespace

JsonLineIndex::JsonLineIndex(const std::string& text) {
  std::vector<Frame> stack;
  int line = 1;
  std::size_t pos = 0;
  const std::size_t n = text.size();

  auto path = [&stack]() {
    std::string p;
    for (const Frame& f : stack) p += "/" + (f.array ? std::to_string(f.index) : pointerToken(f.key));
    return p;
  };
  // Returns the raw contents of the string at pos (an opening quote) and
  // moves past its closing quote; escapes are kept as written.
  auto readString = [&]() {
    std::string s;
    ++pos;
    while (pos < n && text[pos] != '"') {
      if (text[pos] == '\\' && pos + 1 < n) {
        // The common escapes of keys; others are kept as written.
        char e = text[pos + 1];
        s += (e == '"' || e == '\\' || e == '/') ? e : '\\';
        if (!(e == '"' || e == '\\' || e == '/')) s += e;
        pos += 2;
        continue;
      }
      if (text[pos] == '\n') ++line;
      s += text[pos++];
    }
    ++pos;
    return s;
  };

  while (pos < n) {
    char c = text[pos];
    if (c == '\n') {
      ++line;
      ++pos;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == ':') {
      ++pos;
      continue;
    }
    if (!stack.empty() && !stack.back().array && stack.back().expectKey && c == '"') {
      stack.back().key = readString();
      stack.back().expectKey = false;
      continue;
    }
    if (c == ',') {
      if (!stack.empty()) {
        if (stack.back().array)
          ++stack.back().index;
        else
          stack.back().expectKey = true;
      }
      ++pos;
      continue;
    }
    if (c == '}' || c == ']') {
      if (!stack.empty()) stack.pop_back();
      ++pos;
      continue;
    }
    lines_.emplace(path(), line);
    if (c == '{') {
      stack.push_back(Frame{false, 0, std::string(), true});
      ++pos;
    } else if (c == '[') {
      stack.push_back(Frame{true, 0, std::string(), false});
      ++pos;
    } else if (c == '"') {
      readString();
    } else {
      while (pos < n && text[pos] != ',' && text[pos] != ']' && text[pos] != '}' && text[pos] != ' ' &&
             text[pos] != '\n' && text[pos] != '\t' && text[pos] != '\r')
        ++pos;
    }
  }
}

int JsonLineIndex::lineOf(const std::string& pointer) const {
  std::string p = pointer;
  for (;;) {
    auto it = lines_.find(p);
    if (it != lines_.end()) return it->second;
    if (p.empty()) return 1;
    std::size_t slash = p.rfind('/');
    if (slash == std::string::npos)
      p.clear();
    else
      p.erase(slash);
  }
}

int lineAtOffset(const std::string& text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace Net
}  // namespace VRQ
