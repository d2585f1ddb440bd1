#pragma once
// Objects that write themselves as readable text for the log.

#include <iosfwd>
#include <string>

namespace VRQ {

class Printable {
 public:
  // Writes the object into `os`, beginning every line it starts with
  // `indent`; no end of line after the last character.
  virtual void print(std::ostream& os, const std::string& indent) const = 0;

  // While it lives, a printable inserted into `os` (operator<< below) is
  // printed one level below `indent`, so that the lines of an object nested
  // in another's line line up under it. A print that inserts printables
  // opens one for its own indent.
  class IndentScope {
   public:
    IndentScope(std::ostream& os, const std::string& indent);
    ~IndentScope();
    IndentScope(const IndentScope&) = delete;
    IndentScope& operator=(const IndentScope&) = delete;

   private:
    std::ostream& os_;
    void* outer_;
  };

 protected:
  Printable() = default;
  Printable(const Printable&) = default;
  Printable& operator=(const Printable&) = default;
  // Objects are never deleted through this base; those that are deleted
  // through a base of their own have a virtual destructor there.
  ~Printable() = default;
};

// Writes the object by its print. Outside any IndentScope of `os` the indent
// is empty; inside one it is that scope's indent and two blanks, left out at
// the start of the first line, which continues the line already begun.
std::ostream& operator<<(std::ostream& os, const Printable& object);

// Wide text goes into a narrow stream through the insertions of DbgMsg.h.

}  // namespace VRQ
