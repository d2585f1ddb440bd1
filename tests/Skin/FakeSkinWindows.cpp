/*
 * Components and the window write into one shared log, so a test sees calls in the order they
 * came. The window owns its controls by id and keeps their names in a second map, which its
 * controls point to when they log a child. Controls added by hand and those made on request go
 * through the same registration, and an id must be registered before it can be given a parent or
 * looked up. The listener answers from maps that the test fills and keeps what it was asked or
 * told.
 */
#include "FakeSkinWindows.h"

#include "SkinEventRecorder.h"
#include "Skin/ComponentExceptions.h"

namespace skintest {

// A name never set leaves the caller's value as it was, so a default put there beforehand
// survives.
void FakeSkinControl::getProperty(const std::wstring& name, std::wstring& value) {
  auto found = properties_.find(name);
  if (found != properties_.end()) value = found->second;
}

void FakeSkinControl::setProperty(const std::wstring& name, const std::wstring& value) {
  // The refusal comes before the store and the log, so a refused property leaves a trace in
  // neither.
  if (refusedProperties.count(name) != 0) {
    throw VRQ::UI::InvalidPropertyNameException("Invalid property.");
  }
  properties_[name] = value;
  log_.push_back("look " + name_ + ": " + narrow(name) + "=" + narrow(value));
}

// An id without a name is written as its number, such as "#7". The count check matters: indexing
// the shared map directly would add an empty name, and setParent would then accept that id.
std::string FakeSkinControl::childName(int childID) const {
  if (childID == -1) return "itself";
  return names != nullptr && names->count(childID) != 0 ? (*names)[childID] : "#" + std::to_string(childID);
}

void FakeSkinControl::setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) {
  log_.push_back("layout " + name_ + ": " + narrow(name) + "=" + narrow(value) + " for " + childName(childID));
}

// A refused place is not logged. One that is taken reads like "place main: 4,8 100x20 for
// static1".
bool FakeSkinControl::setLayoutPlace(int childID, const POINT& location, const SIZE& size) {
  if (!takesPlaces) return false;
  log_.push_back("place " + name_ + ": " + std::to_string(location.x) + "," + std::to_string(location.y) + " " +
                 std::to_string(size.cx) + "x" + std::to_string(size.cy) + " for " + childName(childID));
  return true;
}

void FakeSkinControl::doneSkinning() { log_.push_back("done " + name_); }

FakeTopLevelWindow::FakeTopLevelWindow(CallLog& log, int firstDynamicId)
    : FakeSkinControl(log, 0, "window"), nextId_(firstDynamicId) {
  // The window's own id 0 is not entered in this map, so setParent throws for it unless a control
  // is added under 0.
  names = &idNames_;
}

FakeSkinControl& FakeTopLevelWindow::addControl(int id, const std::string& name) {
  std::unique_ptr<FakeSkinControl>& slot = controls_[id];
  // Adding an id again destroys the control it had, so references to the old one must not be used
  // any more.
  slot.reset(new FakeSkinControl(log_, id, name));
  slot->names = &idNames_;
  idNames_[id] = name;
  return *slot;
}

// Goes through the controls in order of id, so of two with the same name the lower id is found.
FakeSkinControl* FakeTopLevelWindow::control(const std::string& name) {
  for (auto& entry : controls_) {
    if (entry.second->name() == name) return entry.second.get();
  }
  return nullptr;
}

// The counter does not look for ids in use: keep hand-picked ids below the first dynamic one, or a
// made component replaces them.
int FakeTopLevelWindow::made(const std::string& name) {
  const int id = nextId_++;
  addControl(id, name);
  return id;
}

int FakeTopLevelWindow::createMainContainer() {
  const int id = made("main");
  controls_[id]->takesPlaces = containersTakePlaces;
  log_.push_back("createMainContainer -> main");
  return id;
}

int FakeTopLevelWindow::createStatic(const std::wstring& type) {
  // Statics and containers share this counter: a static, a container and a static become static1,
  // container2 and static3.
  const std::string name = "static" + std::to_string(++counter_);
  const int id = made(name);
  controls_[id]->refusedProperties = refusedByStatics;
  log_.push_back("createStatic " + narrow(type) + " -> " + name);
  return id;
}

int FakeTopLevelWindow::createContainer() {
  const std::string name = "container" + std::to_string(++counter_);
  const int id = made(name);
  controls_[id]->takesPlaces = containersTakePlaces;
  log_.push_back("createContainer -> " + name);
  return id;
}

void FakeTopLevelWindow::setParent(int childID, int parentID) {
  // The parent is checked first, so when both ids are unknown the error names the parent. The
  // relation itself is only logged, not stored.
  if (idNames_.count(parentID) == 0) throw VRQ::UI::InvalidIDException("Invalid parent ID");
  if (idNames_.count(childID) == 0) throw VRQ::UI::InvalidIDException("Invalid child ID");
  log_.push_back("setParent " + idNames_[childID] + " under " + idNames_[parentID]);
}

VRQ::Skin::ISkinWindow* FakeTopLevelWindow::getControl(int controlID) {
  auto found = controls_.find(controlID);
  if (found == controls_.end()) throw VRQ::UI::InvalidIDException("Invalid control ID");
  return found->second.get();
}

bool FakeTopLevelWindow::addViewContainer(const std::wstring& id, const std::wstring& view) {
  // The first view of an id stays; a duplicate changes nothing and is not logged.
  if (viewContainers.count(id) != 0) return false;
  viewContainers[id] = view;
  log_.push_back("viewcontainer " + narrow(id) + ": " + narrow(view));
  return true;
}

bool FakeTopLevelWindow::addViewContainerLayoutProperty(const std::wstring& id, const std::wstring& name,
                                                        const std::wstring& value) {
  return addViewContainerProperty("layout", id, name, value);
}

bool FakeTopLevelWindow::addViewContainerLookProperty(const std::wstring& id, const std::wstring& name,
                                                      const std::wstring& value) {
  return addViewContainerProperty("look", id, name, value);
}

bool FakeTopLevelWindow::addViewContainerProperty(const std::string& kind, const std::wstring& id,
                                                  const std::wstring& name, const std::wstring& value) {
  if (viewContainers.count(id) == 0) return false;
  // The kind is part of the key, so "layout:width" and "look:width" stay apart; setting the same
  // one again overwrites it.
  viewContainerProperties[id][std::wstring(kind.begin(), kind.end()) + L":" + name] = value;
  log_.push_back("viewcontainer " + narrow(id) + " " + kind + ": " + narrow(name) + "=" + narrow(value));
  return true;
}

int FakeSkinListener::onRetrieveComponentId(const std::wstring& idName) {
  auto found = ids.find(idName);
  return found == ids.end() ? -1 : found->second;
}

std::wstring FakeSkinListener::onRetrieveSkinFilename(int id) {
  // Noted before the lookup, so requests for unknown ids are recorded too.
  fileRequests.push_back(id);
  auto found = files.find(id);
  return found == files.end() ? std::wstring() : found->second;
}

void FakeSkinListener::onParseError(const VRQ::Skin::ParseLocationInfo& location,
                                    VRQ::Skin::ParseErrorType::Enum errorType) {
  errors.emplace_back(location, errorType);
}

}  // namespace skintest
