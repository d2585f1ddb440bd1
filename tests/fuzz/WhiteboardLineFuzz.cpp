// Random lines read as whiteboard shape text, and every shape read written
// back and read again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Controller/Whiteboard/WhiteboardShapeReader.h"
#include "Controller/Whiteboard/WhiteboardXmlWriter.h"
#include "WhiteboardModel/GraphicObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The length goes along with the bytes, so a zero byte inside the input does not end the line
  // early.
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<VRQ::Data::GraphicObject> shape(VRQ::Controller::parseGraphicObject(line));
  if (shape) {
    shape->hitTest(10, 10, false);
    shape->move(3, -3);
    std::unique_ptr<VRQ::Data::GraphicObject> again(
        VRQ::Controller::parseGraphicObject(VRQ::Controller::shapeLine(*shape)));
    // Whatever the reader accepted must, after the move, be written as a line it accepts again.
    // The two shapes are not compared.
    if (!again) __builtin_trap();
  }
  int red = 0, green = 0, blue = 0;
  // Runs for lines that gave no shape, too.
  VRQ::Controller::readBackgroundColorLine(line, red, green, blue);
  return 0;
}
