#pragma once
// The system's announcements of sleep and wake, as a power broadcast would
// bring them: logind's PrepareForSleep signal on the system bus. While
// watching, the watch holds a delay lock, so the system waits (up to
// logind's limit) until the client says it may sleep. Without a system bus
// nothing is ever announced. The handlers run on the watch's own thread.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace power {

class SleepWatch {
 public:
  struct Handlers {
    std::function<void()> suspending;  // the system is about to sleep
    std::function<void()> resumed;     // the system woke up
  };

  explicit SleepWatch(Handlers handlers);
  ~SleepWatch();
  SleepWatch(const SleepWatch&) = delete;
  SleepWatch& operator=(const SleepWatch&) = delete;

  // Connects to the system bus and starts watching; false (and no thread)
  // when there is no system bus or no logind.
  bool start();
  void stop();
  bool isWatching() const { return watching_; }
  // The client is ready: the system may sleep now. Safe from any thread and
  // when nothing waits.
  void allowSleep();
  // As if the system announced a sleep (true) or the wake (false); for
  // tests and for a watch without a bus.
  void inject(bool goingToSleep);

 private:
  struct Bus;
  void run();
  void takeDelayLock();
  void announced(bool goingToSleep);

  Handlers handlers_;
  std::unique_ptr<Bus> bus_;
  std::thread thread_;
  std::atomic<bool> watching_{false};
  int stopFd_ = -1;
  std::mutex lockMutex_;
  int delayLock_ = -1;
};

}  // namespace power
