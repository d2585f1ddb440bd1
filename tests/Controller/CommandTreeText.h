#pragma once
// Command trees as the tests read them: one line per entry ("id label" with
// its flags, children indented), and the entry reached by a path of ids.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "vrqmisc/Command.h"

namespace VRQ {
namespace samples {

inline void render(const CommandNode& node, const std::string& indent, std::vector<std::string>& out) {
  for (const CommandNode& child : node.children) {
    std::string line = indent + std::to_string(child.id) + (child.separator ? " ----" : " " + VRQ::toUtf8(child.text));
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

// The first entry (not a separator) of each id along the path.
inline const CommandNode& find(const CommandNode& root, std::initializer_list<int> path) {
  const CommandNode* node = &root;
  for (int id : path) {
    const CommandNode* next = nullptr;
    for (const CommandNode& child : node->children)
      if (child.id == id && !child.separator && next == nullptr) next = &child;
    if (next == nullptr) throw std::runtime_error("no entry " + std::to_string(id));
    node = next;
  }
  return *node;
}

}  // namespace samples
}  // namespace VRQ
