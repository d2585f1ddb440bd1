// Precompiled into every test executable: GoogleTest and the standard headers
// most tests include. Only headers without macros of their own belong here,
// so that a test sees nothing it did not ask for but declarations.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
