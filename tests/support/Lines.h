#pragma once
// What a test's doubles record, a line a step, compared as a whole.

#include <string>
#include <vector>

namespace VRQTest {

using Lines = std::vector<std::string>;

}  // namespace VRQTest
