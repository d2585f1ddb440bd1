#include <gtest/gtest.h>

#include <cerrno>

#include <windows.h>

#include "Misc/VRQException.h"
#include "support/AnonymousNamespace.h"
#include "support/CaptureLogger.h"

using VRQTest::ScopedCapture;

namespace {

VRQ_DECLARE_EXCEPTION(CreateSkinStaticException, VRQ::VRQException);

void failingCheck(int* executor_, bool* continued) {
  VRQ_ASSERT(0 != executor_);
  *continued = true;
}

void thrower() {
  VRQ_TRACE_FUNCTION();
  VRQ_THROW_INFO(CreateSkinStaticException("Error creating SkinStatic."), "name=" << 7);
}

}  // namespace

TEST(VRQException, CarriesTypeNameAndMessage) {
  CreateSkinStaticException e("Error creating SkinStatic.");
  EXPECT_STREQ(e.typeName(), "CreateSkinStaticException");
  EXPECT_STREQ(e.what(), "Error creating SkinStatic.");
  CreateSkinStaticException copy(e);
  EXPECT_STREQ(copy.what(), e.what());
  EXPECT_STREQ(CreateSkinStaticException().what(), "");
}

TEST(VRQException, FailedAssertionWritesLineAndBackTraceAndGoesOn) {
  ScopedCapture capture("ERROR");
  errno = 0;
  SetLastError(0);
  bool continued = false;
  failingCheck(nullptr, &continued);
  EXPECT_TRUE(continued);
  auto lines = capture.logger().lines();
  ASSERT_GE(lines.size(), 2u);
  const std::string expectedEnd = "Assertion failed: \"0 != executor_  OS ERROR: 0 errno: 0";
  EXPECT_EQ(lines[0].substr(lines[0].size() - expectedEnd.size()), expectedEnd) << lines[0];
  EXPECT_NE(lines[0].find("(" VRQTEST_ANONYMOUS "::failingCheck) "), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("Stack trace for thread ", 0), 0u);
}

TEST(VRQException, ErrnoIsPreferredForBothNumbers) {
  ScopedCapture capture("ERROR");
  SetLastError(1400);
  errno = ENOENT;
  bool continued = false;
  failingCheck(nullptr, &continued);
  errno = 0;
  SetLastError(0);
  EXPECT_NE(capture.logger().lines()[0].find("OS ERROR: 2 errno: 2"), std::string::npos);

  SetLastError(1400);
  errno = 0;
  failingCheck(nullptr, &continued);
  SetLastError(0);
  EXPECT_NE(capture.logger().linesWith("Assertion failed").back().find("OS ERROR: 1400 errno: 0"), std::string::npos);
}

TEST(VRQException, ThrowReportNamesTheConstructionAndInfo) {
  ScopedCapture capture("ERROR");
  errno = 0;
  SetLastError(0);
  EXPECT_THROW(thrower(), CreateSkinStaticException);
  auto lines = capture.logger().lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[0].find("Throwing CreateSkinStaticException(\"Error creating SkinStatic.\") : name=7  OS ERROR: 0 "
                          "errno: 0"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("Stack trace for thread ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("[ 1] " VRQTEST_ANONYMOUS "::thrower()", 0), 0u) << lines[2];
}

TEST(VRQException, ThrowWithErrorClosedStillWritesBackTrace) {
  ScopedCapture capture("");
  EXPECT_THROW(thrower(), CreateSkinStaticException);
  auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Stack trace for thread ", 0), 0u);
}
