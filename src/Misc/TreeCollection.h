#pragma once
// An ordered forest of values addressed by node ids. The skin trees derive
// from it and are themselves the collection of their rows: they hook into
// insertion and erasure to take and release their row objects. The
// collection never touches what a value points to.

#include <cstdint>
#include <list>
#include <unordered_map>

#include "Misc/VRQException.h"

namespace VRQ {

// The address of the node's record: unique while the node lives, and free to
// come back for a later node once it is gone. It carries no order.
typedef std::uintptr_t TreeNodeID;
// No node; as a parent, the invisible root whose children are the top level.
const TreeNodeID InvalidTreeNodeID = 0;

template <class T>
class TreeCollection {
 public:
  typedef std::list<TreeNodeID> NodeList;

  TreeCollection() = default;
  TreeCollection(const TreeCollection&) = delete;
  TreeCollection& operator=(const TreeCollection&) = delete;

  // A derived class is gone by now, so its onErase does not run for what is
  // still held.
  virtual ~TreeCollection() { clear(); }

  // Adds `node` under `parent` before the sibling `before` (at the end when
  // that is InvalidTreeNodeID or not a child of `parent`). An invalid parent
  // is reported and nothing is inserted (InvalidTreeNodeID comes back).
  TreeNodeID insert(T node, TreeNodeID parent, TreeNodeID before) {
    VRQ_TRACE_FUNCTION_ARGS("parent=" << parent << " before=" << before);
    if (parent != InvalidTreeNodeID && !isValidNode(parent)) {
      VRQ_ASSERT(isValidNode(parent));
      return InvalidTreeNodeID;
    }
    NodeList* parentList = listOf(parent);
    typename NodeList::iterator where = parentList->end();
    if (before != InvalidTreeNodeID) {
      where = findNodeID(parentList, before);
      VRQ_ASSERT(where != parentList->end());
    }
    onInsert(node);
    Node* record = new Node;
    const TreeNodeID id = reinterpret_cast<TreeNodeID>(record);
    const auto result = nodes_.insert(std::make_pair(id, node));
    VRQ_ASSERT(result.second && "There should never be two identical TreeNodeID");
    record->parent = parent;
    if (where != parentList->end()) {
      record->nextSibling = *where;
      recordOf(*where)->prevSibling = id;
      if (where != parentList->begin()) {
        const TreeNodeID previous = *std::prev(where);
        record->prevSibling = previous;
        recordOf(previous)->nextSibling = id;
      }
    } else if (!parentList->empty()) {
      record->prevSibling = parentList->back();
      recordOf(parentList->back())->nextSibling = id;
    }
    record->position = parentList->insert(where, id);
    return id;
  }

  // Unlinks the node from its parent and destroys it with its subtree.
  void remove(TreeNodeID nodeId) {
    VRQ_TRACE_FUNCTION_ARGS("nodeId=" << nodeId);
    if (!isValidNode(nodeId)) {
      VRQ_ASSERT(isValidNode(nodeId));
      return;
    }
    Node* record = recordOf(nodeId);
    NodeList* parentList = listOf(record->parent);
    const typename NodeList::iterator pos = findNodeID(parentList, nodeId);
    VRQ_ASSERT(pos != parentList->end());
    if (pos != parentList->end()) {
      if (record->prevSibling != InvalidTreeNodeID) recordOf(record->prevSibling)->nextSibling = record->nextSibling;
      if (record->nextSibling != InvalidTreeNodeID) recordOf(record->nextSibling)->prevSibling = record->prevSibling;
      parentList->erase(pos);
    }
    erase(nodeId);
  }

  // onErase for every value, in no set order, then every node goes. Each entry
  // leaves the map before its record is freed, so a hook that looks at the
  // collection never reaches a freed record through a valid id.
  void clear() {
    VRQ_TRACE_FUNCTION();
    while (!nodes_.empty()) {
      const auto it = nodes_.begin();
      const TreeNodeID id = it->first;
      onErase(it->second);
      nodes_.erase(id);
      delete recordOf(id);
    }
    roots_.clear();
  }

  bool isValidNode(TreeNodeID nodeId) const { return nodes_.find(nodeId) != nodes_.end(); }

  // The value of the node, or a value-initialised T (a null row) for an id
  // that is not here: one look-up where isValidNode and getNode make two.
  T findNode(TreeNodeID nodeId) const {
    const auto it = nodes_.find(nodeId);
    return it != nodes_.end() ? it->second : T();
  }

  // A value-initialised T (a null row) for an id that is not here.
  T getNode(TreeNodeID nodeId) const {
    const auto it = nodes_.find(nodeId);
    VRQ_ASSERT(it != nodes_.end());
    return it != nodes_.end() ? it->second : T();
  }

  TreeNodeID getParent(TreeNodeID nodeId) const {
    return isValidNode(nodeId) ? recordOf(nodeId)->parent : InvalidTreeNodeID;
  }
  TreeNodeID getNextSibling(TreeNodeID nodeId) const {
    return isValidNode(nodeId) ? recordOf(nodeId)->nextSibling : InvalidTreeNodeID;
  }
  TreeNodeID getPrevSibling(TreeNodeID nodeId) const {
    return isValidNode(nodeId) ? recordOf(nodeId)->prevSibling : InvalidTreeNodeID;
  }

  // For InvalidTreeNodeID the first top-level node.
  TreeNodeID getFirstChild(TreeNodeID nodeId) const {
    const NodeList* list = getChildList(nodeId);
    if (list == nullptr) {
      VRQ_ASSERT(isValidNode(nodeId));
      return InvalidTreeNodeID;
    }
    return list->empty() ? InvalidTreeNodeID : list->front();
  }

  // The first child of `parent`, in order, for which predicate(id) holds.
  template <class Predicate>
  TreeNodeID findChild(TreeNodeID parent, Predicate predicate) const {
    const NodeList* list = getChildList(parent);
    if (list == nullptr) {
      const TreeNodeID nodeId = parent;
      VRQ_ASSERT(isValidNode(nodeId));
      return InvalidTreeNodeID;
    }
    for (TreeNodeID child : *list)
      if (predicate(child)) return child;
    return InvalidTreeNodeID;
  }

  // Stable: children that compare equal keep their order.
  template <class Compare>
  void sortChildren(TreeNodeID nodeId, Compare compare) {
    VRQ_TRACE_FUNCTION_ARGS("nodeId=" << nodeId);
    if (nodeId != InvalidTreeNodeID && !isValidNode(nodeId)) {
      VRQ_ASSERT(isValidNode(nodeId));
      return;
    }
    NodeList* list = listOf(nodeId);
    list->sort(compare);
    TreeNodeID previous = InvalidTreeNodeID;
    for (TreeNodeID id : *list) {
      recordOf(id)->prevSibling = previous;
      if (previous != InvalidTreeNodeID) recordOf(previous)->nextSibling = id;
      previous = id;
    }
    if (previous != InvalidTreeNodeID) recordOf(previous)->nextSibling = InvalidTreeNodeID;
  }

 protected:
  virtual void onInsert(T& /*node*/) {}
  virtual void onErase(T& /*node*/) {}

  // Each node keeps its place in its parent's list, so a large group finds
  // a row without walking its siblings.
  typename NodeList::iterator findNodeID(NodeList* list, TreeNodeID nodeId) {
    VRQ_ASSERT(list != NULL);
    if (list == nullptr) return typename NodeList::iterator();
    if (!isValidNode(nodeId)) return list->end();
    Node* record = recordOf(nodeId);
    return listOf(record->parent) == list ? record->position : list->end();
  }

  // Destroys the subtree, children first, without touching the parent's list.
  void erase(TreeNodeID nodeId) {
    if (nodeId == InvalidTreeNodeID) return;
    const auto it = nodes_.find(nodeId);
    VRQ_ASSERT(it != nodes_.end());
    if (it == nodes_.end()) return;
    Node* record = recordOf(nodeId);
    for (TreeNodeID child : record->children) erase(child);
    onErase(it->second);
    nodes_.erase(it);
    delete record;
  }

  // The children of a node (the top level for InvalidTreeNodeID), or null
  // for an id that is not here. Walkers that may run while a subtree is
  // being erased skip the ids that are no longer valid.
  const NodeList* getChildList(TreeNodeID nodeId) const {
    if (nodeId == InvalidTreeNodeID) return &roots_;
    return isValidNode(nodeId) ? &recordOf(nodeId)->children : nullptr;
  }

  std::size_t getNodeCount() const { return nodes_.size(); }

 private:
  struct Node {
    TreeNodeID parent = InvalidTreeNodeID;
    TreeNodeID nextSibling = InvalidTreeNodeID;
    TreeNodeID prevSibling = InvalidTreeNodeID;
    NodeList children;
    // The node's entry in its parent's list; list::sort keeps it valid.
    typename NodeList::iterator position;
  };

  static Node* recordOf(TreeNodeID id) { return reinterpret_cast<Node*>(id); }
  NodeList* listOf(TreeNodeID parent) { return parent == InvalidTreeNodeID ? &roots_ : &recordOf(parent)->children; }

  // Hashed: a large tree looks up a row for each change to it.
  std::unordered_map<TreeNodeID, T> nodes_;
  NodeList roots_;
};

}  // namespace VRQ
