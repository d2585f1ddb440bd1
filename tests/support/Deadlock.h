#pragma once
// For tests of code that used to deadlock: runs the work on a thread of its
// own and, should it not return within a generous guard, reports the
// deadlock and ends the test program, since threads stuck on each other's
// locks cannot be freed and would hang the run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace VRQTest {

inline void returnsOrEndTheRun(std::function<void()> work, const char* what, int guardSeconds = 120) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> returned = done->get_future();
  std::thread([work = std::move(work), done] {
    work();
    done->set_value();
  }).detach();
  if (returned.wait_for(std::chrono::seconds(guardSeconds)) == std::future_status::ready) return;
  std::fprintf(stderr, "%s never returned: deadlock\n", what);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace VRQTest
