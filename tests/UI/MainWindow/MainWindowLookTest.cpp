#include <gtest/gtest.h>

#include <gdi/ImageCodec.h>

#include <fstream>
#include <string>

#include "MainWindowFixture.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"

namespace VRQTest {
namespace {

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

TEST(MainWindowLookTest, SkinsWithoutErrors) {
  MainWindowFixture fixture{true};
  VRQ::UI::MainWindow& window = fixture.open();
  window.ShowWindow(SW_SHOWNA);
  window.UpdateWindow();
  pumpUntilIdle();
  EXPECT_TRUE(fixture.listener.errors.empty());
  ASSERT_TRUE(captureWindowPng(window.m_hWnd, L"mainwindow-headless.png"));
}

}  // namespace
}  // namespace VRQTest
