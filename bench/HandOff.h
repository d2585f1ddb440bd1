#pragma once
// The baseline of the queue benchmarks: the least a queue handing work to
// another thread does (a mutex, a condition variable, a deque of
// std::function and one worker); a counter the pushing side waits on; and a
// pool of producer threads that push their shares of a burst at once.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bench {

// Counts runs and lets the pushing thread wait for a given count.
class Counter {
 public:
  void hit() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++count_;
    if (count_ >= target_) done_.notify_one();
  }
  void waitFor(long target) {
    std::unique_lock<std::mutex> lock(mutex_);
    target_ = target;
    done_.wait(lock, [&] { return count_ >= target_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  long count_ = 0;
  long target_ = 0;
};

class HandOff {
 public:
  HandOff() : worker_([this] { run(); }) {}
  ~HandOff() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    ready_.notify_one();
    worker_.join();
  }
  void push(std::function<void()> work) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      work_.push_back(std::move(work));
    }
    ready_.notify_one();
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ready_.wait(lock, [&] { return stop_ || !work_.empty(); });
      if (work_.empty()) return;
      std::function<void()> next = std::move(work_.front());
      work_.pop_front();
      lock.unlock();
      next();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> work_;
  bool stop_ = false;
  std::thread worker_;
};

// Threads that each run the job handed to them once per round; run()
// returns when every thread has finished its share.
class ProducerPool {
 public:
  explicit ProducerPool(int producers) {
    for (int i = 0; i < producers; ++i) threads_.emplace_back([this, i] { serve(i); });
  }
  ~ProducerPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  // `job(index)` on every producer at once.
  void run(const std::function<void(int)>& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    pending_ = static_cast<int>(threads_.size());
    ++round_;
    start_.notify_all();
    finished_.wait(lock, [&] { return pending_ == 0; });
    job_ = nullptr;
  }
  int size() const { return static_cast<int>(threads_.size()); }

 private:
  void serve(int index) {
    long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      start_.wait(lock, [&] { return stop_ || round_ != seen; });
      if (stop_) return;
      seen = round_;
      const std::function<void(int)>* job = job_;
      lock.unlock();
      (*job)(index);
      lock.lock();
      if (--pending_ == 0) finished_.notify_one();
    }
  }
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable finished_;
  const std::function<void(int)>* job_ = nullptr;
  int pending_ = 0;
  long round_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace bench
