#pragma once
// Command trees as the tests read them: each entry a line "id label" with
// its flags, children indented; and the entry reached by command numbers.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "vrqmisc/Command.h"

namespace VRQ {
namespace samples {

// A tree as lines: "id label", with its flags, children indented.
inline void render(const CommandNode& node, const std::string& indent, std::vector<std::string>& out) {
  for (const CommandNode& child : node.children) {
    std::string line = indent + std::to_string(child.id);
    if (child.separator) {
      line += " ----";
    } else {
      line += " " + VRQ::toUtf8(child.text);
    }
    if (!child.enabled) line += " (off)";
    if (child.checked) line += " (checked)";
    if (!child.visible) line += " (hidden)";
    out.push_back(line);
    render(child, indent + "  ", out);
  }
}

inline std::vector<std::string> render(const CommandNode& root) {
  std::vector<std::string> out;
  render(root, "", out);
  return out;
}

// The entry reached by command numbers, one per level.
inline const CommandNode& find(const CommandNode& root, std::initializer_list<int> path) {
  const CommandNode* node = &root;
  for (int id : path) {
    const CommandNode* next = nullptr;
    for (const CommandNode& child : node->children) {
      if (child.id == id && !child.separator && !next) {
        next = &child;
      }
    }
    if (next == nullptr) throw std::runtime_error("no entry " + std::to_string(id));
    node = next;
  }
  return *node;
}

}  // namespace samples
}  // namespace VRQ
