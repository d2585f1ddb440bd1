#pragma once
// The entries of the command trees that the controllers build for their
// context menus and task lists: a labelled entry with its action, and a
// separator, each starting from a reset command.

#include <string>

#include "Misc/Functor.h"
#include "vrqmisc/Command.h"

namespace VRQ {
namespace Controller {

inline CommandNode commandEntry(int id, const std::wstring& label, bool enabled, const Functor& action) {
  Command command;
  command.defaultValues();
  command.id = id;
  command.text = label;
  command.enabled = enabled;
  command.action = action;
  return CommandNode(command);
}

inline CommandNode commandSeparator(int id) {
  CommandNode node = commandEntry(id, std::wstring(), true, Functor());
  node.separator = true;
  return node;
}

}  // namespace Controller
}  // namespace VRQ
