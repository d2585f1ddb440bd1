#include <gtest/gtest.h>

#include <clocale>

// Every test program runs as the programs do: wide and multibyte conversions
// under a UTF-8 locale.
int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
