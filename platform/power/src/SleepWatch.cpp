/*
 * Listens for logind's sleep signal on a thread of its own and passes it to the handlers, holding
 * a delay lock in between. Starting subscribes, takes the lock and only then launches the thread,
 * which alternates between draining the bus and polling it together with an eventfd. Stopping
 * writes to that eventfd, joins the thread and then frees the bus and the lock. The lock
 * descriptor has its own mutex because the client may give it back from another thread.
 */
#include "power/SleepWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdint>
#include <cstdio>

namespace power {

struct SleepWatch::Bus {
  sd_bus* bus = nullptr;
  sd_bus_slot* slot = nullptr;
  ~Bus() {
    // The slot goes before the connection it belongs to; both may still be null when start gives
    // up early.
    sd_bus_slot_unref(slot);
    sd_bus_flush_close_unref(bus);
  }
};

namespace {

int onPrepareForSleep(sd_bus_message* message, void* user, sd_bus_error* /*error*/) {
  // An int, because sd-bus stores a boolean as a full int.
  int goingToSleep = 0;
  if (sd_bus_message_read(message, "b", &goingToSleep) < 0) return 0;
  static_cast<SleepWatch*>(user)->inject(goingToSleep != 0);
  return 0;
}

}  // namespace

SleepWatch::SleepWatch(Handlers handlers) : handlers_(std::move(handlers)) {}

SleepWatch::~SleepWatch() { stop(); }

bool SleepWatch::start() {
  if (watching_) return true;
  auto bus = std::make_unique<Bus>();
  if (sd_bus_open_system(&bus->bus) < 0) return false;
  if (sd_bus_match_signal(bus->bus, &bus->slot, "org.freedesktop.login1", "/org/freedesktop/login1",
                          "org.freedesktop.login1.Manager", "PrepareForSleep", onPrepareForSleep, this) < 0)
    return false;
  bus_ = std::move(bus);
  takeDelayLock();
  stopFd_ = eventfd(0, EFD_CLOEXEC);
  if (stopFd_ < 0) {
    bus_.reset();
    allowSleep();
    return false;
  }
  // Set before the thread exists, so that a wake announced at once already takes a new lock.
  watching_ = true;
  thread_ = std::thread([this] { run(); });
  return true;
}

// Must not be called from a handler: those run on the watch's thread, which cannot join itself.
void SleepWatch::stop() {
  if (watching_) {
    const std::uint64_t one = 1;
    if (::write(stopFd_, &one, sizeof one) < 0) std::perror("SleepWatch: stop");
    thread_.join();
    watching_ = false;
  }
  if (stopFd_ >= 0) {
    ::close(stopFd_);
    stopFd_ = -1;
  }
  bus_.reset();
  allowSleep();
}

void SleepWatch::run() {
  for (;;) {
    // Everything the bus has, then wait for more or for the stop.
    while (sd_bus_process(bus_->bus, nullptr) > 0) {
    }
    pollfd fds[2] = {{sd_bus_get_fd(bus_->bus), static_cast<short>(sd_bus_get_events(bus_->bus)), 0},
                     {stopFd_, POLLIN, 0}};
    std::uint64_t timeoutUs = 0;
    int timeoutMs = -1;
    // With a bus timer pending, poll returns within a second so that sd_bus_process can serve it;
    // otherwise it waits indefinitely.
    if (sd_bus_get_timeout(bus_->bus, &timeoutUs) > 0 && timeoutUs != UINT64_MAX) timeoutMs = 1000;
    if (::poll(fds, 2, timeoutMs) < 0) continue;
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & (POLLERR | POLLHUP)) != 0) return;  // the bus went away
  }
}

void SleepWatch::takeDelayLock() {
  if (bus_ == nullptr) return;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  if (sd_bus_call_method(bus_->bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                         "org.freedesktop.login1.Manager", "Inhibit", &error, &reply, "ssss", "sleep", "Quenby",
                         "Signing out before the system sleeps", "delay") >= 0) {
    int fd = -1;
    if (sd_bus_message_read(reply, "h", &fd) >= 0 && fd >= 0) {
      // The reply owns its descriptor: the lock is a copy of our own.
      std::lock_guard<std::mutex> guard(lockMutex_);
      // A lock not yet given back is kept, and the new one ends with the reply.
      if (delayLock_ < 0) delayLock_ = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    }
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
}

void SleepWatch::allowSleep() {
  std::lock_guard<std::mutex> guard(lockMutex_);
  if (delayLock_ < 0) return;
  ::close(delayLock_);
  delayLock_ = -1;
}

void SleepWatch::inject(bool goingToSleep) { announced(goingToSleep); }

// Going to sleep leaves the lock held until allowSleep is called; on waking, the lock is requested
// before the resumed handler runs.
void SleepWatch::announced(bool goingToSleep) {
  if (goingToSleep) {
    if (handlers_.suspending) handlers_.suspending();
    return;
  }
  // Awake: the next sleep must wait for the client again.
  if (watching_) takeDelayLock();
  if (handlers_.resumed) handlers_.resumed();
}

}  // namespace power
