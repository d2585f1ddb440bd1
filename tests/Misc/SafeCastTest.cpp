#include <gtest/gtest.h>

#include "Misc/SafeCast.h"
#include "support/CaptureLogger.h"

using VRQTest::ScopedCapture;

namespace {

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

}  // namespace

TEST(SafeCast, RightTypeCastsSilently) {
  ScopedCapture capture("ERROR");
  Derived derived;
  Base* base = &derived;
  EXPECT_EQ(VRQ::safe_cast<Derived*>(base), &derived);
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(SafeCast, WrongTypeIsReportedAndStaticResultReturned) {
  ScopedCapture capture("ERROR");
  Other other;
  Base* base = &other;
  Derived* cast = VRQ::safe_cast<Derived*>(base);
  EXPECT_EQ(static_cast<void*>(cast), static_cast<void*>(&other));
  auto lines = capture.logger().linesWith("Assertion failed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"(static_cast<T>(s) == dynamic_cast<T>(s))\" : safe_cast failed!"), std::string::npos)
      << lines[0];
}

TEST(SafeCast, NullStaysNull) {
  ScopedCapture capture("ERROR");
  Base* base = nullptr;
  EXPECT_EQ(VRQ::safe_cast<Derived*>(base), nullptr);
  EXPECT_TRUE(capture.logger().lines().empty());
}
