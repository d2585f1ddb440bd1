#pragma once
// The desktop's CLIPBOARD selection on an X screen, for plain text: the
// process's text is offered as UTF8_STRING (and STRING, TEXT) from a window
// of its own, and text another program owns is fetched when the process
// reads its clipboard.

#include <win/clipboardhost.h>

#include <string>

struct _XDisplay;

namespace display {

class X11Clipboard : public win::ClipboardHost {
 public:
  explicit X11Clipboard(_XDisplay* display);
  ~X11Clipboard() override;
  // Drops the X window (before the connection closes).
  void close();
  // True when the event was the clipboard's.
  bool handle(void* event);

  void offerText(const std::string& utf8) override;
  bool fetchText(std::string& utf8) override;

  // How long a read waits for the owning program's answer.
  static constexpr int kAnswerMs = 1000;
  // Controls ask about the clipboard in bursts: an answer serves this long.
  static constexpr int kReuseMs = 250;
  // An owner that did not answer is not asked again for this long.
  static constexpr int kSilentOwnerMs = 5000;

 private:
  void answer(void* request);
  bool convert(std::string& utf8, bool& answered);

  _XDisplay* display_;
  unsigned long window_ = 0;
  unsigned long clipboard_ = 0;
  unsigned long utf8_ = 0;
  unsigned long string_ = 0;
  unsigned long text_ = 0;
  unsigned long targets_ = 0;
  unsigned long property_ = 0;
  std::string offered_;
  bool owned_ = false;
  // The last read: from which owner, when, and what it gave.
  unsigned long lastOwner_ = 0;
  long long lastReadMs_ = 0;
  bool lastGot_ = false;
  bool lastAnswered_ = true;
  std::string lastText_;
};

}  // namespace display
