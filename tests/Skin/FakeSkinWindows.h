#pragma once
// Stand-ins for what the skin manager builds into: a top-level window with
// its components, and the event listener that names ids and files. Every
// call the manager makes is written to one log, with components named
// rather than numbered, so tests compare the whole conversation.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Skin/ISkinManagerEventListener.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Skin/ISkinWindow.h"
#include "Skin/ParseLocationInfo.h"

namespace skintest {

typedef std::vector<std::string> CallLog;

class FakeSkinControl : public VRQ::Skin::ISkinWindow {
 public:
  FakeSkinControl(CallLog& log, int id, const std::string& name) : log_(log), id_(id), name_(name) {}

  const std::string& name() const { return name_; }
  // setProperty with this name throws InvalidPropertyNameException.
  std::set<std::wstring> refusedProperties;

  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) override;
  // Takes a child's place at once when `takesPlaces`; texts otherwise.
  bool setLayoutPlace(int childID, const POINT& location, const SIZE& size) override;
  bool takesPlaces = false;
  void resetProperties() override {}
  void setBounds(int, int, int, int) override {}
  void getBounds(int& x, int& y, int& width, int& height) override { x = y = width = height = 0; }
  COLORREF getBackgroundColor() override { return 0; }
  int getID() override { return id_; }
  void doneSkinning() override;

  // The window resolves child ids to names for the log.
  std::map<int, std::string>* names = nullptr;

 protected:
  CallLog& log_;
  std::string childName(int childID) const;

 private:
  int id_;
  std::string name_;
  std::map<std::wstring, std::wstring> properties_;
};

// A top-level window that is also a component (as the skinned frames are);
// BareTopLevelWindow below is one without that face.
class FakeTopLevelWindow : public VRQ::Skin::ISkinTopLevelWindow, public FakeSkinControl {
 public:
  // Ids of created components count up from `firstDynamicId`.
  explicit FakeTopLevelWindow(CallLog& log, int firstDynamicId = 50000);

  // A control that the window's code made before skinning.
  FakeSkinControl& addControl(int id, const std::string& name);
  FakeSkinControl* control(const std::string& name);
  // Properties every static made from now on refuses.
  std::set<std::wstring> refusedByStatics;
  // Containers made from now on take their children's places at once.
  bool containersTakePlaces = false;
  // The recorded view containers: id to view, and their properties.
  std::map<std::wstring, std::wstring> viewContainers;
  std::map<std::wstring, std::map<std::wstring, std::wstring>> viewContainerProperties;

  int createMainContainer() override;
  int createStatic(const std::wstring& type) override;
  int createContainer() override;
  void setParent(int childID, int parentID) override;
  VRQ::Skin::ISkinWindow* getControl(int controlID) override;
  void resize(int, int) override {}
  void resetSkin() override {}
  void create() override {}
  void setUserValue(int value) override { userValue_ = value; }
  int getUserValue() override { return userValue_; }
  bool addViewContainer(const std::wstring& id, const std::wstring& view) override;
  bool addViewContainerLayoutProperty(const std::wstring& id, const std::wstring& name,
                                      const std::wstring& value) override;
  bool addViewContainerLookProperty(const std::wstring& id, const std::wstring& name,
                                    const std::wstring& value) override;
  void createViewContainers() override {}
  void refreshViewContainers() override {}
  VRQ::Skin::ViewContainerMap* getViewContainers() override { return &viewContainerMap_; }

 private:
  int made(const std::string& name);
  bool addViewContainerProperty(const std::string& kind, const std::wstring& id, const std::wstring& name,
                                const std::wstring& value);

  int nextId_;
  int userValue_ = 0;
  std::map<int, std::unique_ptr<FakeSkinControl>> controls_;
  std::map<int, std::string> idNames_;
  int counter_ = 0;
  VRQ::Skin::ViewContainerMap viewContainerMap_;
};

// A window without a component face of its own.
class BareTopLevelWindow : public VRQ::Skin::ISkinTopLevelWindow {
 public:
  explicit BareTopLevelWindow(CallLog& log) : inner_(log) {}
  FakeTopLevelWindow& inner() { return inner_; }

  int createMainContainer() override { return inner_.createMainContainer(); }
  int createStatic(const std::wstring& type) override { return inner_.createStatic(type); }
  int createContainer() override { return inner_.createContainer(); }
  void setParent(int childID, int parentID) override { inner_.setParent(childID, parentID); }
  VRQ::Skin::ISkinWindow* getControl(int controlID) override { return inner_.getControl(controlID); }
  void resize(int, int) override {}
  void resetSkin() override {}
  void create() override {}
  void setUserValue(int) override {}
  int getUserValue() override { return 0; }
  bool addViewContainer(const std::wstring& id, const std::wstring& view) override {
    return inner_.addViewContainer(id, view);
  }
  bool addViewContainerLayoutProperty(const std::wstring& id, const std::wstring& name,
                                      const std::wstring& value) override {
    return inner_.addViewContainerLayoutProperty(id, name, value);
  }
  bool addViewContainerLookProperty(const std::wstring& id, const std::wstring& name,
                                    const std::wstring& value) override {
    return inner_.addViewContainerLookProperty(id, name, value);
  }
  void createViewContainers() override {}
  void refreshViewContainers() override {}
  VRQ::Skin::ViewContainerMap* getViewContainers() override { return inner_.getViewContainers(); }

 private:
  FakeTopLevelWindow inner_;
};

class FakeSkinListener : public VRQ::Skin::ISkinManagerEventListener {
 public:
  std::map<std::wstring, int> ids;
  std::map<int, std::wstring> files;
  // The ids whose file names were asked for, in their order.
  std::vector<int> fileRequests;
  std::vector<std::pair<VRQ::Skin::ParseLocationInfo, VRQ::Skin::ParseErrorType::Enum>> errors;

  int onRetrieveComponentId(const std::wstring& idName) override;
  std::wstring onRetrieveSkinFilename(int id) override;
  void onParseError(const VRQ::Skin::ParseLocationInfo& location,
                    VRQ::Skin::ParseErrorType::Enum errorType) override;
};

}  // namespace skintest
