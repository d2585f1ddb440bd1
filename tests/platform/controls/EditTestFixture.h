#pragma once
// A parent window for edit controls under test, on the test's own thread:
// it notes the notifications and colour requests it gets, and hands out
// edits that use the fixed-metric test font (8 x 16 pixels a character).

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace EditTest {

class EditFixture : public ::testing::Test {
 protected:
  static constexpr int kId = 1001;
  static constexpr int kCharWidth = 8;
  static constexpr int kLineHeight = 16;

  void SetUp() override;
  void TearDown() override;

  // An edit at (10, 10) of the parent's client area, with the test font,
  // painted, and the notes cleared.
  HWND makeEdit(DWORD style, const wchar_t* text = L"", int width = 200, int height = 20);
  // Gives the edit the keyboard focus and clears the notes.
  void focus(HWND edit);
  void pump();
  void type(const std::wstring& text);
  void key(UINT vk, bool shift = false, bool control = false);
  // A click in the edit's client coordinates; clicks far enough apart in time
  // never make a double click.
  void click(HWND edit, POINT at, bool shift = false);

  static std::wstring textOf(HWND edit);
  static std::pair<int, int> selectionOf(HWND edit);
  // The notification codes the parent got, in order.
  static std::vector<WORD>& notes();
  // WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC as the parent got them.
  static std::vector<UINT>& colourRequests();
  // The brush and text colour the parent answers colour requests with (null: none).
  static void answerColours(HBRUSH brush, COLORREF text);

  // Clipboard text, and setting it.
  static std::wstring clipboardText();
  static void setClipboardText(const std::wstring& text);

  // Pixels in the parent's client coordinates.
  COLORREF pixel(int x, int y) const;
  // How many pixels of `colour` lie in a rectangle of the edit's client area.
  int countColour(HWND edit, RECT area, COLORREF colour) const;

  HWND top = nullptr;
  HFONT font = nullptr;
};

}  // namespace EditTest
