#include "ViewKit/Dialogs/ModelessMessageBox.h"

#include <afxwin.h>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"

namespace VRQ {
namespace UI {

namespace {

constexpr DWORD kDialogStyle = 0x80C800C0;  // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
constexpr DWORD kStaticStyle = 0x50000000;  // WS_CHILD | WS_VISIBLE
constexpr DWORD kButtonStyle = 0x50000001;  // WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON
constexpr LONG kWrapWidth = 512;

// Only the user-interface thread reads and clears it.
bool g_notDisplayed = true;

// Writes the template's parts one after the other into the zero-filled
// block; a part that does not fit makes the whole build fail.
class TemplateWriter {
 public:
  TemplateWriter(BYTE* block, std::size_t size) : block_(block), end_(block + size), at_(block) {}
  bool ok() const { return ok_; }
  BYTE* at() const { return at_; }
  template <class T>
  T* put(const T& value) {
    if (!room(sizeof value)) return nullptr;
    T* placed = reinterpret_cast<T*>(at_);
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
    return placed;
  }
  void word(WORD value) { put(value); }
  // A text as NUL-terminated 16-bit characters.
  void text(const std::wstring& s) {
    if (!room((s.size() + 1) * sizeof(WORD))) return;
    for (wchar_t c : s) word(static_cast<WORD>(c));
    word(0);
  }
  void alignTo4() {
    BYTE* aligned = ModelessMessageBox::lpwAlign(at_, 4);
    if (aligned > end_) {
      ok_ = false;
      return;
    }
    at_ = aligned;
  }
  BYTE* start() const { return block_; }

 private:
  bool room(std::size_t bytes) {
    if (!ok_ || static_cast<std::size_t>(end_ - at_) < bytes) ok_ = false;
    return ok_;
  }
  BYTE* block_;
  BYTE* end_;
  BYTE* at_;
  bool ok_ = true;
};

}  // namespace

// The window: OK and Cancel end the notice thread's own loop, or destroy
// the window of a box shown on the user-interface thread.
class ModelessMessageBox::Dialog : public CDialog {
 public:
  explicit Dialog(bool ownLoop) : ownLoop_(ownLoop) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    return TRUE;
  }
  void OnOK() override { dismiss(); }
  void OnCancel() override { dismiss(); }

 protected:
  void PostNcDestroy() override { delete this; }

 private:
  void dismiss() {
    if (ownLoop_)
      ::PostQuitMessage(0);
    else
      DestroyWindow();
  }
  bool ownLoop_;
};

ModelessMessageBox::ModelessMessageBox() : forceNewWindow_(false), typeface_(L"MS Shell Dlg"), fontHeight_(9) {}

ModelessMessageBox::ModelessMessageBox(const std::wstring& title, const std::wstring& message, bool forceNewWindow)
    : forceNewWindow_(forceNewWindow), typeface_(L"MS Shell Dlg"), fontHeight_(9), title_(title), message_(message) {
  NONCLIENTMETRICSW metrics;
  std::memset(&metrics, 0, sizeof metrics);
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    typeface_ = metrics.lfMessageFont.lfFaceName;
    fontHeight_ = metrics.lfMessageFont.lfHeight;
  }
}

ModelessMessageBox::~ModelessMessageBox() = default;

void ModelessMessageBox::show() {
  VRQ_TRACE_FUNCTION();
  HWND existing = ::FindWindowW(nullptr, title_.c_str());
  if (existing && !forceNewWindow_) {
    ::ShowWindow(existing, SW_SHOW);
    return;
  }
  DisplayMyMessage(title_, message_);
}

bool ModelessMessageBox::DisplayMyMessage(const std::wstring& title, const std::wstring& message) {
  VRQ_TRACE_FUNCTION();
  const std::wstring ok = Data::ResourcesManager::instance().getString(L"OK");
  if (title.size() > kMaxTitle || message.size() > kMaxMessage || ok.size() > kMaxButtonText) {
    VRQ_TRACE_ERROR("dialog title, message, or OKstring is too long, title: " << title.size() << " message: "
                                                                              << message.size() << " OK:" << ok.size());
    return false;
  }
  HGLOBAL memory = ::GlobalAlloc(GMEM_ZEROINIT, kTemplateBytes);
  if (!memory) return false;
  BYTE* block = static_cast<BYTE*>(::GlobalLock(memory));
  const bool built = block && buildTemplate(block, kTemplateBytes, title, message, ok);
  ::GlobalUnlock(memory);
  if (built) {
    Dialog* dialog = new Dialog(ownLoop_);
    if (dialog->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(block))) {
      hwnd_ = dialog->GetSafeHwnd();
      ::ShowWindow(hwnd_, SW_SHOW);
    } else {
      delete dialog;
      hwnd_ = nullptr;
    }
  }
  ::GlobalFree(memory);
  return built && hwnd_ != nullptr;
}

bool ModelessMessageBox::buildTemplate(BYTE* block, std::size_t size, const std::wstring& title,
                                       const std::wstring& message, const std::wstring& buttonText) {
  TemplateWriter out(block, size);
  DLGTEMPLATE header;
  std::memset(&header, 0, sizeof header);
  header.style = kDialogStyle;
  header.cdit = 2;
  header.x = 10;
  header.y = 10;
  DLGTEMPLATE* dialog = out.put(header);
  out.word(0);  // no menu
  out.word(0);  // the predefined dialog class
  out.text(title);
  out.word(static_cast<WORD>(getFontSizeFromFontHeight(fontHeight_)));
  out.text(typeface_);
  if (!out.ok()) return false;

  SIZE titleSize{0, 0};
  determineStringScreenSizeOneLine(title, titleSize);
  SIZE messageSize{0, 0};
  determineStringScreenSizeMultiline(message, messageSize, titleSize.cx);

  out.alignTo4();
  DLGITEMTEMPLATE item;
  std::memset(&item, 0, sizeof item);
  item.style = kStaticStyle;
  item.x = 10;
  item.y = 10;
  item.cx = static_cast<short>(messageSize.cx);
  item.cy = static_cast<short>(messageSize.cy);
  item.id = kMessageId;
  out.put(item);
  out.word(0xFFFF);
  out.word(0x0082);  // static
  out.text(message);
  out.word(0);  // no creation data

  SIZE buttonSize{0, 0};
  determineStringScreenSizeOneLine(buttonText, buttonSize);
  const LONG buttonWidth = buttonSize.cx + 30;
  out.alignTo4();
  std::memset(&item, 0, sizeof item);
  item.style = kButtonStyle;
  item.x = static_cast<short>(messageSize.cx <= buttonWidth ? 10 : messageSize.cx / 2 - buttonWidth / 2 + 10);
  item.y = static_cast<short>(messageSize.cy + 20);
  item.cx = static_cast<short>(buttonWidth);
  item.cy = static_cast<short>(buttonSize.cy + 6);
  item.id = IDOK;
  out.put(item);
  out.word(0xFFFF);
  out.word(0x0080);  // button
  out.text(buttonText);
  out.word(0);
  if (!out.ok()) return false;

  DLGTEMPLATE patched;
  std::memcpy(&patched, dialog, sizeof patched);
  patched.cx = static_cast<short>(messageSize.cx + 20);
  patched.cy = static_cast<short>(messageSize.cy + item.cy + 30);
  std::memcpy(dialog, &patched, sizeof patched);
  return true;
}

int ModelessMessageBox::getFontSizeFromFontHeight(int height) {
  if (height >= 0) return height;
  HDC dc = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  const int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ::DeleteDC(dc);
  return -::MulDiv(height, 72, dpi ? dpi : 96);
}

BYTE* ModelessMessageBox::lpwAlign(BYTE* address, std::size_t n) {
  const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(address);
  return reinterpret_cast<BYTE*>((value + n - 1) & ~static_cast<std::uintptr_t>(n - 1));
}

SIZE ModelessMessageBox::toDialogUnits(SIZE extent, std::size_t length, LONG charHeight) {
  const unsigned long width = static_cast<unsigned long>(extent.cx);
  const unsigned long half = static_cast<unsigned long>(length / 2);
  const unsigned long average = half ? ((width / half) + 1) / 2 : width;
  SIZE units;
  units.cx = average ? ::MulDiv(extent.cx, 4, static_cast<int>(average)) : 0;
  units.cy = charHeight ? ::MulDiv(extent.cy, 8, charHeight) : 0;
  return units;
}

void ModelessMessageBox::determineStringScreenSizeOneLine(const std::wstring& text, SIZE& size) {
  size.cx = size.cy = 0;
  HDC dc = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  if (!dc) return;
  LOGFONTW font;
  std::memset(&font, 0, sizeof font);
  font.lfHeight = fontHeight_;
  std::wcsncpy(font.lfFaceName, typeface_.c_str(), LF_FACESIZE - 1);
  HFONT handle = ::CreateFontIndirectW(&font);
  HGDIOBJ old = handle ? ::SelectObject(dc, handle) : nullptr;
  SIZE extent{0, 0};
  TEXTMETRICW metrics;
  std::memset(&metrics, 0, sizeof metrics);
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  ::GetTextMetricsW(dc, &metrics);
  size = toDialogUnits(extent, text.size(), metrics.tmHeight);
  if (old) ::SelectObject(dc, old);
  if (handle) ::DeleteObject(handle);
  ::DeleteDC(dc);
}

SIZE ModelessMessageBox::measureMultiline(const std::wstring& text, LONG minWidth,
                                          const std::function<SIZE(const std::wstring&)>& oneLine) {
  std::vector<std::wstring> pieces;
  std::size_t from = 0;
  for (std::size_t at = text.find(L'\n'); at != std::wstring::npos; at = text.find(L'\n', from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  pieces.push_back(text.substr(from));

  SIZE result{0, 0};
  if (pieces.size() > 1) {
    SIZE widest{-1, 0};
    for (const std::wstring& piece : pieces) {
      const SIZE s = oneLine(piece);
      if (s.cx > widest.cx) widest = s;
    }
    result.cx = widest.cx > minWidth ? widest.cx : minWidth;
    result.cy = static_cast<LONG>(pieces.size()) * widest.cy;
    return result;
  }
  result = oneLine(text);
  if (result.cx <= minWidth) {
    result.cx = minWidth;
  } else if (text.find(L' ') != std::wstring::npos && result.cx > kWrapWidth) {
    result.cy = result.cy * (result.cx / kWrapWidth + 1);
    result.cx = kWrapWidth;
  }
  return result;
}

void ModelessMessageBox::determineStringScreenSizeMultiline(const std::wstring& text, SIZE& size, LONG minWidth) {
  size = measureMultiline(text, minWidth, [this](const std::wstring& line) {
    SIZE s{0, 0};
    determineStringScreenSizeOneLine(line, s);
    return s;
  });
}

void ModelessMessageBox::showOnOwnThread(const std::wstring& title, const std::wstring& message,
                                         std::function<void()> closed) {
  VRQ_TRACE_FUNCTION();
  if (!g_notDisplayed) return;
  g_notDisplayed = false;
  // The caller goes on once the notice stands in front with the keyboard (or
  // could not be shown): a window it opens next opens behind the notice.
  std::promise<void> shown;
  std::future<void> inFront = shown.get_future();
  std::thread([title, message, closed, shown = std::move(shown)]() mutable {
    {
      ModelessMessageBox box(title, message, false);
      box.ownLoop_ = true;
      box.show();
      if (box.hwnd_) {
        // In front and with the keyboard, so that Return, Space, Escape and
        // Tab answer it at once; the client's other windows that open while
        // it is up open behind it, without the keyboard, until the person
        // turns to one.
        ::SetWindowPos(box.hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(box.hwnd_);
        ::LockSetForegroundWindow(LSFW_LOCK);
      }
      shown.set_value();
      if (box.hwnd_) {
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
          // The dialog's own keys (Return, Escape, Tab) are its dialog
          // manager's, as in any thread's message pump.
          if (AfxPreTranslateMessage(&msg)) continue;
          ::TranslateMessage(&msg);
          ::DispatchMessageW(&msg);
        }
        if (::IsWindow(box.hwnd_)) ::DestroyWindow(box.hwnd_);
      }
    }
    if (closed) closed();
  }).detach();
  // A guard only: the notice thread waits on nobody to show its window.
  inFront.wait_for(std::chrono::seconds(10));
}

}  // namespace UI
}  // namespace VRQ
