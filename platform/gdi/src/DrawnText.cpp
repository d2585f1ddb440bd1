/*
 * Hands drawn text to one process-wide recorder, a function pointer that can be swapped or cleared
 * while other threads draw. Its starting value is chosen on first use: a writer that appends to
 * the file an environment variable names, or null for no recording. That writer opens its file
 * once, at the first text it gets, and keeps it open.
 */
#include <gdi/DrawnText.h>
#include <kernel/codepage.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <kernel/utf8.h>

namespace gdi {

namespace {

// One write per run, so lines from several threads never interleave.
void appendToNamedFile(const wchar_t* text, int count) {
  static std::mutex mutex;
  static const int fd = ::open(std::getenv("QUENBY_DRAWN_TEXT"), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0 || count <= 0) return;
  std::string line = win::toUtf8(text, static_cast<size_t>(count));
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  line += '\n';
  std::lock_guard<std::mutex> lock(mutex);
  if (::write(fd, line.data(), line.size()) < 0) {
    // A full disk loses the record, never the drawing.
  }
}

DrawnTextRecorder fromEnvironment() {
  const char* file = std::getenv("QUENBY_DRAWN_TEXT");
  return file != nullptr && *file != '\0' ? &appendToNamedFile : nullptr;
}

std::atomic<DrawnTextRecorder>& recorder() {
  static std::atomic<DrawnTextRecorder> current{fromEnvironment()};
  return current;
}

}  // namespace

void setDrawnTextRecorder(DrawnTextRecorder r) { recorder().store(r); }

void recordDrawnText(const wchar_t* text, int count) {
  // The pointer is loaded once and then tested and called, so clearing the recorder meanwhile
  // cannot turn the call into one through null.
  if (DrawnTextRecorder r = recorder().load(std::memory_order_relaxed)) r(text, count);
}

}  // namespace gdi
