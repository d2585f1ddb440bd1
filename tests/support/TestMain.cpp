#include <gtest/gtest.h>

#include <gdi/VisualStyle.h>

#include <clocale>

// Every test program runs as the programs do: wide and multibyte conversions
// under a UTF-8 locale. Pictures are compared in the classic look unless a
// test asks for the flat one.
int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  gdi::setClassicLook(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
