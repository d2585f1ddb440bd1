/*
 * Turns the whiteboard's outgoing calls into values a test can compare. The consumer keeps the
 * registered data consumer, a count of closes and the sent lines in order. The renderer writes
 * each drawing call as one line of text, in a stream of its own, and calls() hands the lines out
 * in the order of drawing.
 */
#pragma once
// The whiteboard's outside world in tests: a collaboration that records the
// lines sent to the other party, and a renderer that records what it is told
// to draw.

#include <sstream>
#include <string>
#include <vector>

#include "Controller/Whiteboard/IRenderer.h"
#include "Controller/Whiteboard/IWhiteboardEventConsumer.h"

namespace VRQTest {

class RecordingWhiteboardConsumer : public VRQ::Controller::IWhiteboardEventConsumer {
 public:
  void setDataConsumer(VRQ::Controller::IWhiteboardDataConsumer* consumer) override { dataConsumer = consumer; }
  void onWhiteboardClose() override { ++closes; }
  void onSendWhiteboardLocalData(const std::string& line) override { sent.push_back(line); }

  // Not owned; null until a controller registers, and a later registration replaces it.
  VRQ::Controller::IWhiteboardDataConsumer* dataConsumer = nullptr;
  int closes = 0;
  std::vector<std::string> sent;
};

class RecordingRenderer : public VRQ::Controller::IRenderer {
 public:
  void drawHandle(int x, int y) override { add() << "handle " << x << "," << y; }
  void drawSelectionLine(int x1, int y1, int x2, int y2) override {
    add() << "selection " << x1 << "," << y1 << " " << x2 << "," << y2;
  }
  void drawLine(int x1, int y1, int x2, int y2, int width, int color) override {
    add() << "line " << x1 << "," << y1 << " " << x2 << "," << y2 << " w" << width << " " << hex(color);
  }
  void drawRect(int left, int top, int right, int bottom, int width, int color, bool outline) override {
    add() << "rect " << left << "," << top << " " << right << "," << bottom << " w" << width << " " << hex(color)
          << (outline ? " outline" : " filled");
  }
  void drawEllipse(int left, int top, int right, int bottom, int width, int color, bool outline) override {
    add() << "ellipse " << left << "," << top << " " << right << "," << bottom << " w" << width << " "
          << hex(color) << (outline ? " outline" : " filled");
  }
  void drawPolygon(const int* points, int count, int width, int color, bool outline) override {
    std::ostringstream& out = add();
    out << "polygon";
    // points holds x and y in turn, 2 * count numbers in all: 1, 2, 3, 4 with count 2 prints as
    // 1,2 3,4.
    for (int i = 0; i < count; ++i) out << " " << points[2 * i] << "," << points[2 * i + 1];
    out << " w" << width << " " << hex(color) << (outline ? " outline" : " filled");
  }
  void drawText(int x, int y, const std::wstring& text, int color) override {
    // Each wide character is narrowed to one char, so texts to compare should be plain ASCII.
    add() << "text " << x << "," << y << " " << std::string(text.begin(), text.end()) << " " << hex(color);
  }

  std::vector<std::string> calls() {
    std::vector<std::string> result;
    for (auto& call : calls_) result.push_back(call.str());
    return result;
  }

 private:
  std::ostringstream& add() {
    calls_.emplace_back();
    // The reference holds only until the next add(), since growing the vector may move the
    // streams.
    return calls_.back();
  }
  static std::string hex(int color) {
    std::ostringstream out;
    // Printed as unsigned, so opaque red, -65536 as an int, reads ffff0000.
    out << std::hex << static_cast<unsigned int>(color);
    return out.str();
  }
  std::vector<std::ostringstream> calls_;
};

}  // namespace VRQTest
