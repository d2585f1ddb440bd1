/*
 * Shows a tray balloon by opening a user bus connection for that one call, sending Notify and
 * waiting for the reply, so no connection or state outlives a notice.
 */
#include "TrayNotifications.h"

#include <systemd/sd-bus.h>
#include <windows.h>

#include <string>
#include <kernel/utf8.h>

namespace win {

namespace {

// In microseconds, so 2 seconds: the longest the call waits for its reply.
constexpr uint64_t kCallTimeoutUsec = 2 * 1000 * 1000;


const char* urgency(DWORD infoFlags) {
  // The low two bits pick the icon and higher flags are ignored: 0x12 gives 2, a warning.
  switch (infoFlags & 0x3) {
    case NIIF_WARNING: return "dialog-warning";
    case NIIF_ERROR: return "dialog-error";
    default: return "dialog-information";
  }
}

}  // namespace

bool DesktopNotifier::notify(const TrayBalloon& balloon) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return false;
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const std::string title = toUtf8(balloon.title);
  const std::string text = toUtf8(balloon.text);
  // The shell's limits on a balloon's time on screen (10 to 30 s) are the
  // service's to choose: -1 leaves it to the service.
  int r = sd_bus_message_new_method_call(bus, &call, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                         "org.freedesktop.Notifications", "Notify");
  // Each step runs only if the last succeeded; the cleanup below always runs, and the unrefs
  // accept null.
  if (r >= 0)
    r = sd_bus_message_append(call, "susssasa{sv}i", "Quenby", 0u, urgency(balloon.infoFlags), title.c_str(),
                              text.c_str(), 0, 0, -1);
  if (r >= 0) r = sd_bus_call(bus, call, kCallTimeoutUsec, &error, &reply);
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  sd_bus_flush_close_unref(bus);
  return r >= 0;
}

}  // namespace win
