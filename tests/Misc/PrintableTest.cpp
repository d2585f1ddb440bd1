// The insertion of printable objects into narrow streams.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Misc/Printable.h"

namespace {

// Two lines, each beginning with the indent it is given, the last without
// an end of line; inserts its child, when it has one, on its second line.
class Box : public VRQ::Printable {
 public:
  explicit Box(const char* name, const Box* child = nullptr) : name_(name), child_(child) {}
  void print(std::ostream& os, const std::string& indent) const override {
    VRQ::Printable::IndentScope scope(os, indent);
    os << indent << name_ << "[\n" << indent << "]";
    if (child_) os << " " << *child_;
  }

 private:
  const char* name_;
  const Box* child_;
};

TEST(PrintableTest, outsideAnyPrintTheInsertionPrintsWithoutIndent) {
  std::ostringstream text;
  text << "log: " << Box("a") << '.';
  EXPECT_EQ("log: a[\n].", text.str());
}

TEST(PrintableTest, insideAPrintAnInsertedObjectLinesUpOneLevelDeeper) {
  const Box inner("c");
  const Box middle("b", &inner);
  std::ostringstream text;
  Box("a", &middle).print(text, "> ");
  EXPECT_EQ("> a[\n"
            "> ] b[\n"
            ">   ] c[\n"
            ">     ]",
            text.str());
}

TEST(PrintableTest, theIndentOfAPrintEndsWithIt) {
  std::ostringstream text;
  {
    const std::string indent = "    ";
    VRQ::Printable::IndentScope scope(text, indent);
  }
  text << Box("a");
  EXPECT_EQ("a[\n]", text.str());
}

}  // namespace
