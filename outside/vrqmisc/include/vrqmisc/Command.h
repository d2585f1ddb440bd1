#pragma once
// Menu commands and the command trees that controllers build for context
// menus and task lists: each node is a command followed by its children, in
// order. A tree's root is never shown; its children are the entries.

#include <string>
#include <vector>

#include "Misc/Functor.h"

namespace VRQ {

class Command {
 public:
  // A visible, enabled, unchecked entry that is no separator, with id 0, no
  // text and no action.
  Command();
  Command(int id, const std::wstring& text, const Functor& action);

  // Back to the values of a new command.
  void defaultValues();

  // The command's number: builders give their entries their own numbers,
  // skins hide entries by them, and menus take them as image indexes.
  int id;
  std::wstring text;
  // Run when the entry is chosen.
  Functor action;
  bool enabled;
  bool checked;
  bool visible;
  bool separator;
};

class CommandNode : public Command {
 public:
  CommandNode() = default;
  explicit CommandNode(const Command& command) : Command(command) {}

  // Appends a copy of `child` (with its subtree) and returns the copy.
  CommandNode& addChild(const CommandNode& child);
  bool hasChildren() const { return !children.empty(); }
  std::size_t getNumberOfChildren() const { return children.size(); }

  std::vector<CommandNode> children;
};

}  // namespace VRQ
