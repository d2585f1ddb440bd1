/*
 * Gives command records one common set of defaults and builds trees of command nodes.
 */
#include "vrqmisc/Command.h"

namespace VRQ {

Command::Command() { defaultValues(); }

Command::Command(int commandId, const std::wstring& commandText, const Functor& commandAction) {
  defaultValues();
  id = commandId;
  text = commandText;
  action = commandAction;
}

void Command::defaultValues() {
  id = 0;
  text.clear();
  action.reset();
  enabled = true;
  checked = false;
  visible = true;
  separator = false;
}

CommandNode& CommandNode::addChild(const CommandNode& child) {
  children.push_back(child);
  // The reference is to the stored copy; grandchildren have to be added through it, not through
  // the argument.
  return children.back();
}

}  // namespace VRQ
