#pragma once
// The face of a top-level window into which the skin manager builds the
// component tree.

#include <string>

namespace VRQ {
namespace Skin {

class ISkinWindow;

class ISkinTopLevelWindow {
 public:
  virtual ~ISkinTopLevelWindow() = default;

  // The layout container that fills the client area; once per skinning pass.
  virtual int createMainContainer() = 0;
  // A static of the given (lower-case) type inside the main container.
  virtual int createStatic(const std::wstring& type) = 0;
  // A further anonymous container inside the main container.
  virtual int createContainer() = 0;
  // Moves the descendant `childID` under the descendant `parentID`.
  virtual void setParent(int childID, int parentID) = 0;
  // The component with that control id; throws when there is none.
  virtual ISkinWindow* getControl(int controlID) = 0;
  virtual void resize(int width, int height) = 0;
  // Removes what the last skinning pass built, so it can be built again.
  virtual void resetSkin() = 0;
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
};

}  // namespace Skin
}  // namespace VRQ
