#pragma once
// The desktop's clipboard behind the process's own: a screen that has one
// exchanges plain text with it. What the process copies as text is offered to
// the desktop's other programs; text they copy is what the process reads
// next. Other formats stay within the process.

#include <memory>
#include <string>

namespace win {

class ClipboardHost {
 public:
  virtual ~ClipboardHost() = default;
  // The process's clipboard changed: its text in UTF-8, empty when it holds
  // none (the desktop is then offered nothing).
  virtual void offerText(const std::string& utf8) = 0;
  // True with the text when another program of the desktop holds text on
  // its clipboard; false when none does or the process itself holds it.
  virtual bool fetchText(std::string& utf8) = 0;
};

// Null: the process's own store only (the headless screen).
void SetClipboardHost(std::shared_ptr<ClipboardHost> host);

}  // namespace win
