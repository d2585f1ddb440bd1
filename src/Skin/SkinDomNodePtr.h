#pragma once
// A counted reference on one node of a skin description's document model.
// Copies hold their own reference.

#include <string>

struct IXMLDOMNode;

namespace VRQ {
namespace Skin {

class SkinDomNodePtr {
 public:
  // Takes a reference when the node is not null.
  explicit SkinDomNodePtr(IXMLDOMNode* node = nullptr);
  SkinDomNodePtr(const SkinDomNodePtr& other);
  SkinDomNodePtr& operator=(const SkinDomNodePtr& other);
  virtual ~SkinDomNodePtr();

  IXMLDOMNode* get() const { return node_; }

  // Whether the node's name, lower-cased, is exactly `name`. A null node, or
  // one that gives no name, has none.
  static bool nodeHasName(IXMLDOMNode* node, const std::wstring& name);
  // Whether the node is a component-like element (component, container,
  // static, subwindow, toplevelwindow).
  static bool isComponentNode(IXMLDOMNode* node);
  bool isComponentNode() const;

 protected:
  IXMLDOMNode* node_;
};

}  // namespace Skin
}  // namespace VRQ
