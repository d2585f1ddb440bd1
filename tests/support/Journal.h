#pragma once
// What ran, in order, from whichever thread; tests wait until enough has run
// and compare the order.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "Misc/Functor.h"

namespace VRQTest {

class Journal {
 public:
  void add(const std::string& entry);
  std::vector<std::string> entries();
  // False when the guard against hangs ran out first.
  bool waitForSize(std::size_t size);
  void clear();
  // A functor that adds `entry` when it runs.
  VRQ::Functor note(const std::string& entry);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> entries_;
};

}  // namespace VRQTest
