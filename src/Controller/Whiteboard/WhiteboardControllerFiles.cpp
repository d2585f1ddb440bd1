#include <fstream>
#include <memory>

#include "Controller/Whiteboard/WhiteboardController.h"
#include "Controller/Whiteboard/WhiteboardShapeReader.h"
#include "Controller/Whiteboard/WhiteboardXmlWriter.h"
#include "WhiteboardModel/GraphicObject.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/FileChecks.h"

namespace VRQ {
namespace Controller {

namespace {

// One line of at most `limit` characters without its end; false at the end
// of the file, and for a line longer than the limit.
bool readLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong) {
  line.clear();
  tooLong = false;
  char c = 0;
  bool any = false;
  while (in.get(c)) {
    any = true;
    if (c == '\n') return true;
    if (line.size() >= limit) {
      tooLong = true;
      return true;
    }
    line += c;
  }
  return any;
}

}  // namespace

int WhiteboardController::save(const std::wstring& path) {
  VRQ_TRACE_FUNCTION_ARGS("path=" << path);
  try {
    if (isReadOnly(path)) return SAVE_READ_ONLY;
  } catch (const FileNotFoundException&) {
    // A new file: nothing to protect.
  }
  std::ofstream out(toCurrentCodePage(path), std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out) {
    VRQ_TRACE_ERROR("Can't open " << path << " for whiteboard save.");
    return SAVE_CANNOT_OPEN;
  }
  for (Data::GraphicObject* object : objects_) out << shapeLine(*object) << "\n";
  out.close();
  if (!out) {
    // Nothing may claim to be saved that is not on disk.
    VRQ_TRACE_ERROR("Can't write " << path << " for whiteboard save.");
    return SAVE_CANNOT_OPEN;
  }
  return SAVE_OK;
}

int WhiteboardController::restore(const std::wstring& path) {
  VRQ_TRACE_FUNCTION_ARGS("path=" << path);
  std::ifstream in(toCurrentCodePage(path), std::ios::in | std::ios::binary);
  if (!in) {
    VRQ_TRACE_ERROR("Can't open " << path << " for whiteboard load.");
    return RESTORE_CANNOT_OPEN;
  }
  clearAndSend();
  std::string line;
  bool tooLong = false;
  while (readLine(in, line, kMaxLineLength, tooLong)) {
    if (tooLong) return RESTORE_BAD_DATA;
    if (line.empty()) return RESTORE_OK;
    std::unique_ptr<Data::GraphicObject> check(parseGraphicObject(line));
    if (!check) return RESTORE_BAD_DATA;
    onWhiteboardData(line);
    send(line);
  }
  return RESTORE_OK;
}

}  // namespace Controller
}  // namespace VRQ
