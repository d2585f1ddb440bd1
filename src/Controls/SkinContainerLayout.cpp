// The container's layout: the records of its children's layout values, and
// placing the children from them.
#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/AnchorLayout.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/ContainerScrollBar.h"
#include "Controls/ICollapsible.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinSplitter.h"
#include "Controls/SkinWindowCast.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

using VRQ::Skin::ISkinWindow;
using VRQ::Skin::PropertyMarshaller;
using VRQ::Skin::SiblingAnchor;
using VRQ::Skin::SiblingAnchorList;

namespace {

// The side bits of the whole list are merged into one mask, so a single & with an anchor value
// shows whether any side is claimed twice. An empty list gives 0 and can clash with nothing.
int sidesOf(const SiblingAnchorList& anchors) {
  int sides = 0;
  for (const SiblingAnchor& anchor : anchors) sides |= anchor.side;
  return sides;
}

}  // namespace

// A new record holds on to the left and top of the container, but only by default: while
// defaultAnchor_ is true, a sibling anchor may take over one of these sides instead of being
// refused as a conflict.
SkinContainer::ComponentInfo::ComponentInfo(int id)
    : defaultAnchor_(true),
      id_(id),
      location_{0, 0},
      offset_{0, 0},
      size_{0, 0},
      designSize_{0, 0},
      maxSize_{-1, -1},
      minSize_{-1, -1},
      preferredSize_{0, 0},
      anchor_(AnchorLayout::Left | AnchorLayout::Top),
      weightX_(0),
      weightY_(0) {}

// ---------------------------------------------------------------- Layout records

SkinContainer::ComponentInfo* SkinContainer::findRecord(int childId) {
  // recordIndex_ maps a child id to its position in components_. The pointer returned holds only
  // until a record is added or erased, because either can move the records.
  const size_t* found = recordIndex_.find(childId);
  return found == nullptr ? nullptr : &components_[*found];
}

const SkinContainer::ComponentInfo* SkinContainer::getComponentInfo(int childId) const {
  return const_cast<SkinContainer*>(this)->findRecord(childId);
}

// A child without a record gets a default one at the end: with three records present, the new one
// has index 3, which is why the size is read before the append. Callers get an index, not a
// pointer, as appending can move the records.
size_t SkinContainer::recordIndex(int childId) {
  if (const size_t* known = recordIndex_.find(childId)) return *known;
  const size_t index = components_.size();
  components_.emplace_back(childId);
  recordIndex_.emplace(childId, index);
  return index;
}

bool SkinContainer::isDirectChild(int id) { return m_hWnd && childWindow(id) != nullptr; }

void SkinContainer::rememberChild(int childId, HWND child) {
  if (child) childWindows_[childId] = child;
}

HWND SkinContainer::childWindow(int childId) {
  // A remembered handle is checked on every use, since the window may be gone or may no longer be
  // a child with this id. A stale entry is dropped and the child is looked up again. A failed
  // lookup is not remembered, so a child created later is still found.
  if (HWND* known = childWindows_.find(childId)) {
    if (win::IsChildWithId(m_hWnd, *known, childId)) return *known;
    childWindows_.erase(childId);
  }
  HWND child = ::GetDlgItem(m_hWnd, childId);
  if (child) childWindows_[childId] = child;
  return child;
}

// A value of -1 leaves that dimension as it is. Only size_ changes: designSize_ keeps the size
// from the skin, against which sibling anchors measure, and nothing is placed until the next
// layout. An id without a record is ignored.
void SkinContainer::setChildSize(int childId, int width, int height) {
  ComponentInfo* record = findRecord(childId);
  if (!record) return;
  if (width != -1) record->size_.cx = width;
  if (height != -1) record->size_.cy = height;
}

// The initial size is the reference that processAnchor compares with the present client area, so a
// change affects the place of the children and needs a whole pass. An equal value returns early
// and costs none.
void SkinContainer::setInitialWidth(int width) {
  if (width == initialWidth_) return;
  initialWidth_ = width;
  updateLayout();
}

void SkinContainer::setInitialHeight(int height) {
  if (height == initialHeight_) return;
  initialHeight_ = height;
  updateLayout();
}

// An anchor may name a sibling whose id is not known yet; until then its controlId is -1. Only
// such entries are filled in, so an anchor that has its id is not redirected by a second control
// of the same name. The children are not placed again here.
void SkinContainer::updateSiblingAnchor(const std::wstring& name, int id) {
  for (ComponentInfo& record : components_) {
    for (SiblingAnchor& anchor : record.siblingAnchors_) {
      if (anchor.controlId == -1 && anchor.name == name) anchor.controlId = id;
    }
  }
}

// Having a record is what counts as being a child here, so an id without one throws even if a
// window has it. The window itself is kept, shrunk to nothing at the origin.
void SkinContainer::resetLayoutProperties(int childId) {
  auto found = std::find_if(components_.begin(), components_.end(),
                            [childId](const ComponentInfo& record) { return record.id_ == childId; });
  if (found == components_.end()) {
    VRQ_THROW_INFO(NotAChildException("Component with childId is not a child"), "childID: " << childId);
  }
  if (HWND child = childWindow(childId)) ::MoveWindow(child, 0, 0, 0, 0, TRUE);
  components_.erase(found);
  // Erasing shifts the later records down by one, so the index is built anew: with four records
  // and the one at 1 erased, those at 2 and 3 are now at 1 and 2.
  recordIndex_.clear();
  for (size_t i = 0; i < components_.size(); ++i) recordIndex_[components_[i].id_] = i;
}

// `visited` keeps a chain that has already been searched from being searched
// again, so lists that became circular through updateSiblingAnchor cannot
// make the search run for ever.
bool SkinContainer::checkSiblingCircularReference(int childId, const SiblingAnchorList& anchors,
                                                  std::vector<int>& visited) {
  // The search goes depth first through the siblings' own lists and succeeds when it comes back to
  // childId. If 7 is already anchored to 5, giving 5 the list {7} finds 7, then 5 in its list, and
  // returns true. Anchoring a child to itself is caught by the first comparison.
  for (const SiblingAnchor& anchor : anchors) {
    if (anchor.controlId == childId) return true;
    if (std::find(visited.begin(), visited.end(), anchor.controlId) != visited.end()) continue;
    visited.push_back(anchor.controlId);
    const ComponentInfo* sibling = findRecord(anchor.controlId);
    if (sibling && checkSiblingCircularReference(childId, sibling->siblingAnchors_, visited)) return true;
  }
  return false;
}

void SkinContainer::setLayoutProperty(const std::wstring& name, const std::wstring& value, int childId) {
  VRQ_TRACE_FUNCTION();
  HWND direct = m_hWnd ? childWindow(childId) : nullptr;
  if (!direct) {
    VRQ_THROW_INFO(NotAChildException("Component with childId is not a child"),
                   "name: " << name << " ,value: " << value << " ,childID:" << childId);
  }
  // The record is made before the value is read, so a name that is then refused leaves a default
  // record behind.
  const size_t index = recordIndex(childId);
  // A nested container is told its design size before this container places it, so that its own
  // children are measured against the new reference when its bounds change. The value is read a
  // second time by the table for the record itself.
  if (isWord(name, L"size")) {
    if (SkinContainer* child = childContainer(direct, childId)) {
      SIZE size = {0, 0};
      PropertyMarshaller::unmarshalProperty(value, size);
      child->setInitialSize(size);
    }
  }
  storeLayoutValue(components_[index], name, value);
  placeChild(components_[index]);
}

// This does the work of the location and size properties in one call, so the child is placed once
// and not at an in-between position. False means that nothing was stored and the caller still has
// to handle the id.
bool SkinContainer::setLayoutPlace(int childId, const POINT& location, const SIZE& size) {
  // Not a child: the texts report it.
  HWND direct = m_hWnd ? childWindow(childId) : nullptr;
  if (!direct) return false;
  ComponentInfo& record = components_[recordIndex(childId)];
  if (SkinContainer* child = childContainer(direct, childId)) child->setInitialSize(size);
  record.location_ = location;
  record.size_ = size;
  record.designSize_ = size;
  placeChild(record);
  return true;
}

// A window without children cannot hide a second window of the same id, so the cheap lookup of its
// own handle is enough. The search through all descendants is made only when there is something
// below it. The result is null when the window is no SkinContainer.
SkinContainer* SkinContainer::childContainer(HWND direct, int childId) {
  // The window by that id as GetDescendantWindow finds it: the direct
  // child, unless a window under it has the same id.
  CWnd* found = !::GetTopWindow(direct) ? CWnd::FromHandlePermanent(direct) : GetDescendantWindow(childId);
  return skinWindowCast<SkinContainer>(found);
}

// Each setter starts its own layout pass when its value changes, so a new width and a new height
// together cost two passes unless layout is being deferred.
void SkinContainer::setInitialSize(const SIZE& size) {
  setInitialWidth(size.cx);
  setInitialHeight(size.cy);
}

// While layout is deferred only the flag is set, because the pass at the end places all the
// records anyway, including this one.
void SkinContainer::placeChild(ComponentInfo& record) {
  if (deferWhileSkinning()) {
    layoutPending_ = true;
    return;
  }
  updateChildLayout(record);
}

void SkinContainer::storeLayoutValue(ComponentInfo& record, const std::wstring& name, const std::wstring& value) {
  // The handlers reach the child's record beside the container.
  struct Target {
    SkinContainer& container;
    ComponentInfo& record;
  };
  static const PropertyTable<Target> table{
      {L"location", [](Target& t, PropertyValue,
                       PropertyValue value) { PropertyMarshaller::unmarshalProperty(value, t.record.location_); }},
      {L"size",
       [](Target& t, PropertyValue, PropertyValue value) {
         PropertyMarshaller::unmarshalProperty(value, t.record.size_);
         // Both sizes start equal. They part when setChildSize changes size_, and designSize_ then
         // still tells where the skin had the child's edges.
         t.record.designSize_ = t.record.size_;
       }},
      {L"maxsize", [](Target& t, PropertyValue,
                      PropertyValue value) { PropertyMarshaller::unmarshalProperty(value, t.record.maxSize_); }},
      {L"minsize", [](Target& t, PropertyValue,
                      PropertyValue value) { PropertyMarshaller::unmarshalProperty(value, t.record.minSize_); }},
      {L"preferredsize",
       [](Target& t, PropertyValue, PropertyValue value) {
         PropertyMarshaller::unmarshalProperty(value, t.record.preferredSize_);
       }},
      {L"anchor",
       [](Target& t, PropertyValue, PropertyValue value) {
         ComponentInfo& record = t.record;
         const int anchor = readAnchor(value);
         // A side may be held by the container or by a sibling, not by both. With a sibling anchor
         // on the left, a value of Left and Top is refused. The check comes before the assignment,
         // so the old anchor survives the exception.
         if (!record.siblingAnchors_.empty() && (sidesOf(record.siblingAnchors_) & anchor) != 0) {
           VRQ_THROW(InvalidPropertyValueException("Conflict with anchors"));
         }
         record.anchor_ = anchor;
         record.defaultAnchor_ = false;
       }},
      {L"siblinganchor",
       [](Target& t, PropertyValue, PropertyValue value) {
         ComponentInfo& record = t.record;
         // The list is read into a local and checked in full before it replaces the record's own,
         // so a refused value leaves the earlier sibling anchors in force.
         SiblingAnchorList anchors;
         PropertyMarshaller::unmarshalProperty(value, anchors);
         std::vector<int> visited;
         if (t.container.checkSiblingCircularReference(record.id_, anchors, visited)) {
           VRQ_THROW_INFO(InvalidPropertyValueException("Sibling Anchor would causecircular reference"),
                          "childID=" << record.id_ << " siblingAnchor=" << value);
         }
         const int sides = sidesOf(anchors);
         // A default anchor gives way to the siblings: Left and Top with a sibling on the left
         // becomes Top alone. An anchor that was set explicitly does not give way, and the same
         // overlap throws.
         if (record.defaultAnchor_) {
           record.anchor_ &=
               ~sides & (AnchorLayout::Left | AnchorLayout::Right | AnchorLayout::Top | AnchorLayout::Bottom);
         } else if ((sides & record.anchor_) != 0) {
           VRQ_THROW(InvalidPropertyValueException("Conflict with anchors"));
         }
         record.siblingAnchors_ = anchors;
         // The flag only spares updateChildLayout its search for dependants when there are none.
         // Storing an empty list does not clear it, which costs time but does not alter the
         // result.
         if (!anchors.empty()) t.container.anySiblingAnchors_ = true;
       }},
      {L"weightx", [](Target& t, PropertyValue,
                      PropertyValue value) { PropertyMarshaller::unmarshalProperty(value, t.record.weightX_); }},
      {L"weighty", [](Target& t, PropertyValue,
                      PropertyValue value) { PropertyMarshaller::unmarshalProperty(value, t.record.weightY_); }},
  };
  Target target{*this, record};
  if (!table.dispatch(target, name, value))
    VRQ_THROW(InvalidPropertyNameException("Could not parse property name properly"));
}

// ---------------------------------------------------------------- Placing

bool SkinContainer::deferWhileSkinning() {
  // True means that the caller must set its pending flag and do nothing more. The container signs
  // up once per run, which deferring_ records. If the current run is 4, the first call signs up;
  // once finishDeferredLayout has stored 4 in finishedRun_, later calls in that run return false
  // and layout happens at once, until another run starts.
  if (deferring_) return true;
  // Outside a run, or done early in this one (by doneSkinning): at once.
  const unsigned run = VRQ::Skin::SkinningRun::current();
  if (run == 0 || run == finishedRun_) return false;
  deferring_ = true;
  VRQ::Skin::SkinningRun::defer(this, VRQ::Skin::SkinningRun::LayoutPhase);
  return true;
}

void SkinContainer::finishDeferredSkinWork() {
  if (deferring_) finishDeferredLayout();
  // A redraw waits for the end of the run even if the layout is done earlier, so that the window
  // is painted once with all its changes. While the run is active the flag stays set for a later
  // call.
  if (redrawPending_ && !VRQ::Skin::SkinningRun::isActive()) {
    redrawPending_ = false;
    if (m_hWnd && IsWindowVisible()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void SkinContainer::finishDeferredLayout() {
  // These two fields must be set before updateLayout is called below. Otherwise deferWhileSkinning
  // would still return true and the pass would be put off again.
  deferring_ = false;
  finishedRun_ = VRQ::Skin::SkinningRun::current();
  VRQ::Skin::SkinningRun::cancel(this);  // done before the run's end
  // A redraw stays owed to the run's end.
  if (redrawPending_) VRQ::Skin::SkinningRun::defer(this, VRQ::Skin::SkinningRun::LayoutPhase);
  // The parent first: placing this container lays it out, and it is laid out once.
  if (SkinContainer* parent = skinWindowCast<SkinContainer>(GetParent())) parent->finishDeferredSkinWork();
  // layoutPending_ is read only after the parent has finished, since the parent's pass may have
  // laid this container out and cleared it. Exceptions are logged and end here, so that one
  // container that fails does not stop the caller from finishing the others.
  try {
    if (layoutPending_) updateLayout();
    if (backgroundPending_) rebuildBackground();
  } catch (const std::exception& e) {
    VRQ_TRACE_ERROR("Unable to lay out the container " << getID() << ": " << e.what());
  } catch (...) {
    VRQ_TRACE_ERROR("Unable to lay out the container " << getID());
  }
}

void SkinContainer::updateLayout() {
  VRQ_TRACE_FUNCTION();
  if (deferWhileSkinning()) {
    layoutPending_ = true;
    return;
  }
  layoutPending_ = false;
  // The scroll bars' shift goes into the rectangle of each child, so they are brought up to date
  // before the pass, and once more after it, when the children have their new bounds.
  updateScrollBars();
  PassClient client;
  for (size_t i = 0; i < components_.size(); ++i) updateChildLayout(components_[i], client);
  updateScrollBars();
  // Only a container whose grandparent is a top-level window tells that window to refresh its view
  // containers; deeper ones skip this.
  if (SkinContainer* parent = skinWindowCast<SkinContainer>(GetParent())) {
    if (auto* top = skinWindowCast<VRQ::Skin::ISkinTopLevelWindow>(parent->GetParent())) top->refreshViewContainers();
  }
  if (IsWindowVisible()) redrawWithChildren();
}

void SkinContainer::redrawWithChildren() {
  if (!VRQ::Skin::SkinningRun::isActive()) {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return;
  }
  // A redraw includes all children, so nothing is recorded if this container or one around it
  // already owes one. Three nested containers laid out from the outside in therefore lead to a
  // single redraw, that of the outermost.
  if (redrawPending_) return;
  for (CWnd* outer = GetParent(); outer; outer = outer->GetParent()) {
    SkinContainer* container = skinWindowCast<SkinContainer>(outer);
    if (container && container->redrawPending_) return;
  }
  redrawPending_ = true;
  VRQ::Skin::SkinningRun::defer(this, VRQ::Skin::SkinningRun::LayoutPhase);
}

// The rectangle comes in already placed against the container, and each sibling anchor then
// adjusts it by comparing where the sibling stood in the skin with where it stands now. A sibling
// designed at 10 with width 100 has its right edge at 110; if it is now 150 wide, the edge is at
// 160, and an anchor to it has 50 pixels to account for.
void SkinContainer::processSiblingAnchor(const ComponentInfo& record, RECT& rect) {
  const int allSides = record.anchor_ | sidesOf(record.siblingAnchors_);
  const RECT childDesign = {record.location_.x, record.location_.y, record.location_.x + record.size_.cx,
                            record.location_.y + record.size_.cy};
  for (const SiblingAnchor& anchor : record.siblingAnchors_) {
    HWND siblingWindow = childWindow(anchor.controlId);
    ISkinWindow* sibling = siblingWindow ? skinWindowOf(CWnd::FromHandle(siblingWindow)) : nullptr;
    if (!sibling) continue;
    const ComponentInfo* siblingRecord = findRecord(anchor.controlId);
    if (!siblingRecord) break;
    const RECT siblingDesign = {siblingRecord->location_.x, siblingRecord->location_.y,
                                siblingRecord->location_.x + siblingRecord->designSize_.cx,
                                siblingRecord->location_.y + siblingRecord->designSize_.cy};
    int ax = 0, ay = 0, aw = 0, ah = 0;
    sibling->getBounds(ax, ay, aw, ah);
    const RECT siblingActual = {ax, ay, ax + aw, ay + ah};
    AnchorLayout::processSiblingEdge(rect, anchor.side, allSides, siblingDesign, siblingActual, childDesign);
  }
}

// A single placement starts with a client rectangle of its own that has not been read yet; a full
// pass shares one among all its children.
void SkinContainer::updateChildLayout(ComponentInfo& record) {
  PassClient client;
  updateChildLayout(record, client);
}

void SkinContainer::updateChildLayout(ComponentInfo& record, PassClient& pass) {
  const int id = record.id_;
  // placing_ is the chain of children being placed at this moment. Meeting an id that is already
  // in it means the sibling anchors have led back to the start, and going on would recurse without
  // end.
  if (std::find(placing_.begin(), placing_.end(), id) != placing_.end()) {
    VRQ_TRACE_ERROR("SkinContainer::updateChildLayout: circular sibling anchors at ComponentInfo.id_: " << id);
    return;
  }
  placing_.push_back(id);
  HWND childHandle = childWindow(id);
  CWnd* window = childHandle ? CWnd::FromHandle(childHandle) : nullptr;
  ISkinWindow* child = skinWindowOf(window);
  if (!child) {
    VRQ_TRACE_ERROR("SkinContainer::updateChildLayout: childWindow is NULL \n ComponentInfo.id_: "
                    << id << "\n window: " << static_cast<const void*>(window));
  } else {
    // The client rectangle is read when first needed and reused by the following children. It is
    // forgotten again before a child is given new bounds, as that may change the client area.
    if (!pass.known) {
      GetClientRect(&pass.rect);
      pass.known = true;
    }
    const CRect& client = pass.rect;
    RECT rect = AnchorLayout::processAnchor(record.anchor_, record.location_.x + record.offset_.cx,
                                            record.location_.y + record.offset_.cy, record.size_.cx,
                                            record.size_.cy, client.Width(), client.Height(), initialWidth_,
                                            initialHeight_);
    // With the view scrolled by 40, a child from 10 to 110 lands at -30 to 70, its width
    // unchanged. This comes before the sibling anchors, because the siblings' actual bounds
    // already include the shift.
    const int shiftX = hScrollBar_.layoutShift(m_hWnd);
    const int shiftY = vScrollBar_.layoutShift(m_hWnd);
    rect.left -= shiftX;
    rect.right -= shiftX;
    rect.top -= shiftY;
    rect.bottom -= shiftY;
    if (!record.siblingAnchors_.empty()) processSiblingAnchor(record, rect);
    if (ICollapsible* collapsible = skinWindowCast<ICollapsible>(window)) {
      AnchorLayout::collapse(rect, collapsible->getCollapsedState());
    }
    int x = 0, y = 0, width = 0, height = 0;
    child->getBounds(x, y, width, height);
    const bool unchanged = x == rect.left && y == rect.top && width == rect.right - rect.left &&
                           height == rect.bottom - rect.top;
    // A container is given its bounds even if they are the same, because its own children may have
    // to be laid out again. Other windows are left alone when nothing changed.
    if (!unchanged || skinWindowCast<SkinContainer>(window)) {
      // A container smaller than its design can push the right edge past the left one. With left
      // at 50 and right at 30, right becomes 50, and the child gets zero width in place of a
      // negative one.
      if (rect.right < rect.left) rect.right = rect.left;
      if (rect.bottom < rect.top) rect.bottom = rect.top;
      // The splitter may correct its position. The whole rectangle is moved by the difference, so
      // its size stays the same.
      if (SkinSplitter* splitter = skinWindowCast<SkinSplitter>(window)) {
        int x = rect.left, y = rect.top;
        splitter->checkSplitLocation(x, y);
        OffsetRect(&rect, x - rect.left, y - rect.top);
      }
      pass.known = false;
      try {
        child->setBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
      } catch (const InvalidBoundsException& e) {
        VRQ_TRACE_ERROR("Unable to resize childWindow " << e.what());
      }
    }
  }
  // The records of components_ do not move while children are placed: only
  // setLayoutProperty adds records.
  for (size_t i = 0; anySiblingAnchors_ && i < components_.size(); ++i) {
    // Children anchored to this one are placed after it, whether or not it moved, and theirs after
    // them: with B anchored to A and C to B, placing A also places B and then C. A record that
    // stands before its sibling in components_ is thus put right when the sibling's turn comes.
    for (size_t j = 0; j < components_[i].siblingAnchors_.size(); ++j) {
      if (components_[i].siblingAnchors_[j].controlId == id) updateChildLayout(components_[i], pass);
    }
  }
  placing_.pop_back();
}

// Children without a skin window, with no area, static ones and containers that are themselves
// empty do not count. A container without records is empty, and the first child that counts ends
// the search.
bool SkinContainer::isEmpty() {
  for (const ComponentInfo& record : components_) {
    HWND handle = childWindow(record.id_);
    CWnd* window = handle ? CWnd::FromHandle(handle) : nullptr;
    ISkinWindow* child = skinWindowOf(window);
    if (!child) continue;
    int x = 0, y = 0, width = 0, height = 0;
    child->getBounds(x, y, width, height);
    if (width == 0 || height == 0) continue;
    if (skinWindowCast<SkinStatic>(window)) continue;
    if (SkinContainer* container = skinWindowCast<SkinContainer>(window)) {
      if (container->isEmpty()) continue;
    }
    return false;
  }
  return true;
}

}  // namespace UI
}  // namespace VRQ
