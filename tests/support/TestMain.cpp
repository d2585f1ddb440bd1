#include <gtest/gtest.h>

#include <gdi/VisualStyle.h>
#include <kernel/process.h>
#include <kernel/thread.h>

#include <clocale>
#include <cstdlib>
#include <memory>

#include "Misc/Runtime.h"

namespace {

// Every test runs in a runtime of its own, made before its fixture and
// ended after it: each manager the test reaches starts new, and what the
// test made goes with it. The clock goes back to the real one with it.
class RuntimePerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { runtime_ = std::make_unique<VRQ::Misc::Runtime>(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    runtime_.reset();
    win::UseRealClock();
  }

 private:
  std::unique_ptr<VRQ::Misc::Runtime> runtime_;
};

}  // namespace

// Every test program runs as the programs do: wide and multibyte conversions
// under a UTF-8 locale, a write to a closed pipe failing with EPIPE. Pictures are compared in the classic look unless a
// test asks for the flat one.
int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  gdi::setClassicLook(true);
  win::ignoreBrokenPipes();
  // No test reaches a real keyring: secrets stay in the profiles they make
  // (and in the programs they start), unless a test gives a store of its own.
  ::setenv("QUENBY_SECRET_STORE", "file", 1);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new RuntimePerTest);
  return RUN_ALL_TESTS();
}
