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

// The sharing features by the feature bit the service grants each with, and
// the context-menu entry each one enables.
struct SharingBit {
  int bit;
  const char* entry;
};
constexpr SharingBit kSharingBits[] = {
    {7, "Share Whiteboard..."}, {8, "Transfer Clipboard..."}, {9, "Send Web Page..."}};

// The sharing entries of rendered lines that are offered (neither off nor
// hidden), in the order of kSharingBits.
inline std::vector<std::string> offeredSharing(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const SharingBit& sharing : kSharingBits)
    for (const std::string& line : lines) {
      const std::size_t label = line.find(' ', line.find_first_not_of(' '));
      if (label != std::string::npos && line.compare(label + 1, std::string::npos, sharing.entry) == 0) {
        out.push_back(sharing.entry);
        break;
      }
    }
  return out;
}

}  // namespace samples
}  // namespace VRQ
