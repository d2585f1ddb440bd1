#include "Misc/Printable.h"

#include <ostream>
#include <sstream>

namespace VRQ {

namespace {

// The stream's slot for the indent of the print running on it.
int indentSlot() {
  static const int slot = std::ios_base::xalloc();
  return slot;
}

}  // namespace

Printable::IndentScope::IndentScope(std::ostream& os, const std::string& indent)
    : os_(os), outer_(os.pword(indentSlot())) {
  os_.pword(indentSlot()) = const_cast<std::string*>(&indent);
}

Printable::IndentScope::~IndentScope() { os_.pword(indentSlot()) = outer_; }

std::ostream& operator<<(std::ostream& os, const Printable& object) {
  const auto* outer = static_cast<const std::string*>(os.pword(indentSlot()));
  if (!outer) {
    object.print(os, std::string());
    return os;
  }
  const std::string indent = *outer + "  ";
  std::ostringstream text;
  object.print(text, indent);
  const std::string printed = text.str();
  const std::size_t skip = printed.compare(0, indent.size(), indent) == 0 ? indent.size() : 0;
  return os.write(printed.data() + skip, static_cast<std::streamsize>(printed.size() - skip));
}

}  // namespace VRQ
