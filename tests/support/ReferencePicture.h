#pragma once
// Comparing a top-level window with its reference picture, pixel for pixel.
// A picture that differs is kept as actual-<name> in the working folder;
// with QUENBY_UPDATE_PICTURES=1 the reference is written instead (look at
// it before committing it).

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace VRQTest {

::testing::AssertionResult drawnAsReference(HWND top, const std::string& folder, const std::string& name);

}  // namespace VRQTest
