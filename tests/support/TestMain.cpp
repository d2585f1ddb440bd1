#include <gtest/gtest.h>

#include <gdi/VisualStyle.h>
#include <kernel/process.h>

#include <clocale>
#include <cstdlib>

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
  return RUN_ALL_TESTS();
}
