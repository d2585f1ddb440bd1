#pragma once
// The face of a top-level window into which the skin manager builds the
// component tree.

#include <map>
#include <string>
#include <vector>

namespace VRQ {
namespace UI {
class SkinContainer;
class IDockClient;
}  // namespace UI

namespace Skin {

class ISkinWindow;
struct StaticPreview;
struct ContainerPreview;

// A placeholder of the window that hosts a dockable view.
struct ViewContainerInfo {
  // Control id of the created container (a fresh dynamic id when recorded,
  // another when the container is created; the latter wins).
  int id = 0;
  std::wstring view;
  // Null until the window creates its view containers.
  UI::SkinContainer* container = nullptr;
  // Null until the view manager docks a view into it.
  UI::IDockClient* dockedClient = nullptr;
  std::map<std::wstring, std::wstring> layoutProperties;
  std::map<std::wstring, std::wstring> lookProperties;
};

// A static element about to be made: its type and what it says of itself.
struct StaticToMake {
  const std::wstring* type;
  const StaticPreview* preview;
};

// View-container element id to its record.
typedef std::map<std::wstring, ViewContainerInfo> ViewContainerMap;

class ISkinTopLevelWindow {
 public:
  virtual ~ISkinTopLevelWindow() = default;

  // The layout container that fills the client area; once per skinning pass.
  virtual int createMainContainer() = 0;
  // A static of the given (lower-case) type inside the main container; an
  // unknown type throws UI::InvalidStaticTypeException.
  virtual int createStatic(const std::wstring& type) = 0;
  // A further anonymous container inside the main container.
  virtual int createContainer() = 0;
  // A static or a container made directly under the descendant `parentID`,
  // as if made in the main container and then moved there; a window that
  // cannot do better does just that.
  // A preview, when there is one, tells what the element says of the
  // static next (its properties still arrive); a window may ignore it.
  virtual int createStaticUnder(const std::wstring& type, int parentID, const StaticPreview* /*preview*/) {
    const int id = createStatic(type);
    setParent(id, parentID);
    return id;
  }
  // The statics a replay makes next, one after the other under `parentID`,
  // each through createStaticUnder with its preview: a window may make
  // their windows now, one after the other, and the rest of each static
  // when it is asked for it. An empty list drops the windows made so and
  // not asked for.
  virtual void prepareStaticsUnder(int /*parentID*/, const std::vector<StaticToMake>& /*statics*/) {}
  // A preview, when there is one, tells where the container's own layout
  // places it; a window may ignore it.
  virtual int createContainerUnder(int parentID, const ContainerPreview* /*preview*/) {
    const int id = createContainer();
    setParent(id, parentID);
    return id;
  }
  int createContainerUnder(int parentID) { return createContainerUnder(parentID, nullptr); }
  // Moves the descendant `childID` under the descendant `parentID`; an
  // unknown id throws UI::InvalidIDException.
  virtual void setParent(int childID, int parentID) = 0;
  // The component with that control id; UI::InvalidIDException when there
  // is none or the window there is no component.
  virtual ISkinWindow* getControl(int controlID) = 0;
  // Lays the main container out over the current client area; the
  // arguments are only traced.
  virtual void resize(int width, int height) = 0;
  // Removes what the last skinning pass built, so it can be built again.
  virtual void resetSkin() = 0;
  // Creates the window itself; failure throws the class's creation exception.
  virtual void create() = 0;
  // An integer the window keeps for its owners; the skin engine never uses it.
  virtual void setUserValue(int value) = 0;
  virtual int getUserValue() = 0;
  // False when a view container with that id is already recorded.
  virtual bool addViewContainer(const std::wstring& id, const std::wstring& view) = 0;
  // False when no view container has that id; a later value replaces one.
  virtual bool addViewContainerLayoutProperty(const std::wstring& id, const std::wstring& name,
                                              const std::wstring& value) = 0;
  virtual bool addViewContainerLookProperty(const std::wstring& id, const std::wstring& name,
                                            const std::wstring& value) = 0;
  virtual void createViewContainers() = 0;
  virtual void refreshViewContainers() = 0;
  // The window's own map; the view manager reads it and fills in the views.
  virtual ViewContainerMap* getViewContainers() = 0;
};

}  // namespace Skin
}  // namespace VRQ
