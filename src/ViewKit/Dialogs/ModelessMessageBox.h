#pragma once
// A plain, unskinned notice with one OK button that blocks nobody: a dialog
// built in memory from a template sized to its texts and created modeless.
// The log capture shows one on a thread of its own (showOnOwnThread); the
// user-interface thread shows others with show().

#include <windows.h>

#include <functional>
#include <string>

namespace VRQ {
namespace UI {

class ModelessMessageBox {
 public:
  static constexpr std::size_t kMaxTitle = 95;
  static constexpr std::size_t kMaxMessage = 511;
  static constexpr std::size_t kMaxButtonText = 63;
  static constexpr std::size_t kTemplateBytes = 1728;
  static constexpr WORD kMessageId = 200;

  // Never shown; reaches showOnOwnThread.
  ModelessMessageBox();
  ModelessMessageBox(const std::wstring& title, const std::wstring& message, bool forceNewWindow);
  virtual ~ModelessMessageBox();

  // Shows the window already open under this title again, unless a new one
  // is forced; otherwise builds and creates a new one.
  void show();
  bool DisplayMyMessage(const std::wstring& title, const std::wstring& message);

  // Builds the dialog template into `block` (kTemplateBytes, zero-filled);
  // false when a text does not fit.
  bool buildTemplate(BYTE* block, std::size_t size, const std::wstring& title, const std::wstring& message,
                     const std::wstring& buttonText);

  int getFontSizeFromFontHeight(int height);
  static BYTE* lpwAlign(BYTE* address, std::size_t n);
  void determineStringScreenSizeOneLine(const std::wstring& text, SIZE& size);
  void determineStringScreenSizeMultiline(const std::wstring& text, SIZE& size, LONG minWidth);

  // Dialog units from a pixel extent, the text's length and the font's cell
  // height. A text of fewer than two characters counts its own width as the
  // average; a zero extent or height measures zero.
  static SIZE toDialogUnits(SIZE extent, std::size_t length, LONG charHeight);
  // The multi-line rules over a one-line measure.
  static SIZE measureMultiline(const std::wstring& text, LONG minWidth,
                               const std::function<SIZE(const std::wstring&)>& oneLine);

  // Starts the notice thread the first time in the process; later calls do
  // nothing. It returns once the notice is shown, in front and keeping the
  // keyboard first (LockSetForegroundWindow), or could not be shown.
  // `closed` runs on the notice thread once the notice is dismissed (at once
  // when none could be shown).
  static void showOnOwnThread(const std::wstring& title, const std::wstring& message,
                              std::function<void()> closed = nullptr);

  const std::wstring& typeface() const { return typeface_; }
  LONG fontHeight() const { return fontHeight_; }
  // The window this box created, if any.
  HWND window() const { return hwnd_; }

 private:
  class Dialog;

  bool forceNewWindow_;
  std::wstring typeface_;
  LONG fontHeight_;
  std::wstring title_;
  std::wstring message_;
  bool ownLoop_ = false;
  HWND hwnd_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
