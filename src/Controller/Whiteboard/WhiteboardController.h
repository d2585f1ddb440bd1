#pragma once
// The controller of one shared whiteboard: the shapes in drawing order, the
// tool, pen width and colour for new shapes, the editing with the mouse, the
// lines exchanged with the other party, and saving and restoring.

#include <list>
#include <string>

#include "Controller/Whiteboard/IWhiteboardDataConsumer.h"
#include "Controller/Whiteboard/IWhiteboardEventConsumer.h"
#include "Controller/Whiteboard/WhiteboardDelegates.h"
#include "Skin/ControlIds.h"
#include "WhiteboardModel/GraphicPoint.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Data {
class GraphicObject;
}
namespace Controller {

class IRenderer;

class WhiteboardController : public IController, public IWhiteboardDataConsumer {
 public:
  // The whiteboard's view id.
  static constexpr unsigned long kViewId = Skin::ControlId::whiteboardWindowID;

  enum Tool {
    TOOL_SELECT = 0,
    TOOL_LINE,
    TOOL_EMPTY_OVAL,
    TOOL_SOLID_OVAL,
    TOOL_EMPTY_RECT,
    TOOL_SOLID_RECT,
    TOOL_EMPTY_POLYGON,
    TOOL_SOLID_POLYGON,
    TOOL_TEXT,
    TOOL_DELETE
  };
  enum SaveResult { SAVE_OK = 0, SAVE_READ_ONLY = 1, SAVE_CANNOT_OPEN = 2 };
  enum RestoreResult { RESTORE_OK = 0, RESTORE_CANNOT_OPEN = 1, RESTORE_BAD_DATA = 2 };
  // The longest line a restore reads: far above the longest shape (a
  // polygon of the most points, or a text of the most characters, each
  // written as a reference). A longer line is not a shape line.
  static constexpr std::size_t kMaxLineLength = 16384;

  explicit WhiteboardController(const WhiteboardParams* params);
  ~WhiteboardController() override;

  void viewAttached() override;
  // Drops the view's listeners.
  void viewDetached() override;

  // The user closed the whiteboard.
  void stop();
  std::wstring getRemoteUser() const { return remoteUser_; }
  void setTool(int tool) { tool_ = tool; }
  void setPenWidth(int width) { penWidth_ = width; }
  void setPenColor(int color) { penColor_ = color; }
  int getTool() const { return tool_; }
  int getPenWidth() const { return penWidth_; }
  int getPenColor() const { return penColor_; }

  void render(IRenderer& renderer);
  void deselectAll();
  void clearAll();
  // Clears and tells the other party.
  void clearAndSend();
  void selectAll();
  void setBackgroundColor(int red, int green, int blue);
  // Completes the text shape being placed and sends it.
  void setText(const std::wstring& text, int width, int height);

  void onWhiteboardData(const std::string& line) override;

  int save(const std::wstring& path);
  int restore(const std::wstring& path);

  void onMouseDown(int x, int y, bool keep);
  void onMouseMove(int x, int y);
  void onMouseUp(int x, int y, bool keep);

  // The shapes in drawing order, the lowest first.
  const std::list<Data::GraphicObject*>& getObjects() const { return objects_; }
  Data::GraphicObject* getCurrentObject() const { return currentObject_; }

  ModelChangedDelegate modelChanged_;
  TextRequestDelegate textRequest_;
  BkColorChangeDelegate bkColorChange_;

 private:
  void send(const std::string& line);
  void mergeRemoteObject(Data::GraphicObject* received);
  // Takes the shape out of the list, forgetting it as current; the caller deletes it.
  void removeObject(Data::GraphicObject* object);
  void startShape(Data::GraphicObject* object);
  void pressPolygon(int x, int y, bool outline);
  void releaseDelete();
  void releaseSelection(bool keep);
  void releaseDrawing();

  std::list<Data::GraphicObject*> objects_;
  bool selecting_ = false;
  Data::GraphicPoint selectionStart_;
  bool mouseDown_ = false;
  Data::GraphicPoint lastPoint_;
  int tool_ = TOOL_SELECT;
  int penWidth_ = 1;
  int penColor_ = static_cast<int>(0xFF000000u);
  Data::GraphicObject* currentObject_ = nullptr;
  Data::GraphicObject* newObject_ = nullptr;
  IWhiteboardEventConsumer* whiteboardEventConsumer_ = nullptr;
  std::wstring remoteUser_;
};

}  // namespace Controller
}  // namespace VRQ
