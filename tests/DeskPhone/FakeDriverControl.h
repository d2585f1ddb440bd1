#pragma once
// What the test driver library and its tests share: the journal of the
// driver's calls and the knobs of its behaviour.

#include <mutex>
#include <string>
#include <vector>

namespace VRQ {
namespace Net {
class IDriverListener;
}
}  // namespace VRQ

struct FakeDriverControl {
  std::mutex mutex;
  std::vector<std::string> journal;
  bool active = false;
  // Whether activate makes the driver active.
  bool activateMakesActive = true;
  bool keepAlive = false;
  bool getDriverReturnsNull = false;
  int released = 0;
  VRQ::Net::IDriverListener* listener = nullptr;

  void note(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    journal.push_back(line);
  }
  std::vector<std::string> take() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> lines;
    lines.swap(journal);
    return lines;
  }
};

// The library's test exports.
extern "C" {
using FakeDriverControlFn = FakeDriverControl* (*)();
// Reports on a thread of the driver's own, joined before the call returns:
// 0 connection lost, 1 new connection, 2 activate result `argument`.
using FakeDriverReportFn = void (*)(int what, int argument);
}
