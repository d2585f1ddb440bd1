// The clipboard on an X screen: text the client copies is what another
// program of the desktop pastes, and text that program copies is what the
// client reads; other formats stay within the client. The test plays the
// other program with a connection of its own on a private Xvfb server.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <display/Display.h>
#include <poll.h>
#include <win/clipboard.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "support/MessagePump.h"
#include "support/Xvfb.h"

namespace {

// Another program of the desktop. It serves its own clipboard text on a
// thread of its own, as a separate program would while the client waits.
class DesktopProgram {
 public:
  explicit DesktopProgram(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
    utf8_ = XInternAtom(display_, "UTF8_STRING", False);
    property_ = XInternAtom(display_, "PASTED", False);
  }
  ~DesktopProgram() {
    stop_ = true;
    if (server_.joinable()) server_.join();
    XCloseDisplay(display_);
  }

  // Copies the text, and answers requests for it until the end.
  void copy(const std::string& text) {
    text_ = text;
    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
    XSync(display_, False);
    server_ = std::thread([this] { serve(); });
  }

  // Pastes: asks the owner for UTF-8 text while the client's loop runs.
  std::string paste() {
    XConvertSelection(display_, clipboard_, utf8_, property_, window_, CurrentTime);
    XFlush(display_);
    XEvent e;
    for (int i = 0; i < 200; ++i) {
      if (XCheckTypedWindowEvent(display_, window_, SelectionNotify, &e)) {
        if (e.xselection.property == None) return "(refused)";
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, window_, property_, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                           &after, &data);
        std::string text(reinterpret_cast<char*>(data), count);
        XFree(data);
        return text;
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      VRQTest::pumpUntilIdle();
    }
    return "(no answer)";
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{ConnectionNumber(display_), POLLIN, 0};
      poll(&p, 1, 20);
      while (XPending(display_)) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type != SelectionRequest) continue;
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = None;
        if (r.target == utf8_) {
          XChangeProperty(display_, r.requestor, r.property, utf8_, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
          reply.xselection.property = r.property;
        }
        XSendEvent(display_, r.requestor, False, NoEventMask, &reply);
        XFlush(display_);
      }
    }
  }

  Display* display_;
  ::Window window_;
  Atom clipboard_, utf8_, property_;
  std::string text_;
  std::thread server_;
  std::atomic<bool> stop_{false};
};

void setUnicodeText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), text.c_str(), size);
  GlobalUnlock(h);
  SetClipboardData(CF_UNICODETEXT, h);
  CloseClipboard();
}

std::string narrowText() {
  if (!OpenClipboard(nullptr)) return "(not open)";
  std::string text = "(none)";
  if (HANDLE h = GetClipboardData(CF_TEXT)) text = static_cast<const char*>(GlobalLock(h));
  CloseClipboard();
  return text;
}

TEST(X11Clipboard, TextGoesBothWaysWithTheDesktopAndOtherFormatsStayInside) {
  VRQTest::Xvfb server;
  if (server.name().empty()) GTEST_SKIP() << "Xvfb could not start here, so the X11 clipboard is not tried";
  ASSERT_TRUE(display::installX11(server.name().c_str()));
  {
    DesktopProgram editor(server.name());
    setUnicodeText(L"Grüße from the client");
    EXPECT_EQ(editor.paste(), "Grüße from the client");

    // A format of the client's own is not offered to the desktop.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(h), "abc", 3);
    GlobalUnlock(h);
    SetClipboardData(RegisterClipboardFormatW(L"Rich Text Format"), h);
    CloseClipboard();
    EXPECT_EQ(editor.paste(), "(refused)");

    DesktopProgram other(server.name());
    other.copy("copied élsewhere");
    EXPECT_EQ(narrowText(), "copied élsewhere");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  }
  display::uninstall();
  // Without the screen the process's own store is all there is.
  setUnicodeText(L"inside");
  EXPECT_EQ(narrowText(), "inside");
}

}  // namespace
