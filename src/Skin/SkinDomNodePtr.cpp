#include "Skin/SkinDomNodePtr.h"

#include <xml/dom.h>

#include <utility>

#include "Misc/FunctorExecutors.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Skin {

SkinDomNodePtr::SkinDomNodePtr(IXMLDOMNode* node) : node_(node) {
  if (node_ != nullptr) {
    node_->AddRef();
  }
}

SkinDomNodePtr::SkinDomNodePtr(const SkinDomNodePtr& other) : SkinDomNodePtr(other.node_) {}

SkinDomNodePtr& SkinDomNodePtr::operator=(const SkinDomNodePtr& other) {
  SkinDomNodePtr copy(other);
  std::swap(node_, copy.node_);
  return *this;
}

SkinDomNodePtr::~SkinDomNodePtr() {
  if (node_ != nullptr) {
    node_->Release();
  }
}

bool SkinDomNodePtr::nodeHasName(IXMLDOMNode* node, const std::wstring& name) {
  if (node == nullptr) {
    return false;
  }
  BSTR nodeName = nullptr;
  const HRESULT hr = node->get_nodeName(&nodeName);
  ScopedFunctor freeName(makeFunctor(&SysFreeString, nodeName));
  if (FAILED(hr) || nodeName == nullptr) {
    return false;
  }
  std::wstring lowered(nodeName, SysStringLen(nodeName));
  lowercase(lowered);
  return lowered == name;
}

bool SkinDomNodePtr::isComponentNode(IXMLDOMNode* node) {
  return nodeHasName(node, L"component") || nodeHasName(node, L"container") || nodeHasName(node, L"static") ||
         nodeHasName(node, L"subwindow") || nodeHasName(node, L"toplevelwindow");
}

bool SkinDomNodePtr::isComponentNode() const { return isComponentNode(node_); }

}  // namespace Skin
}  // namespace VRQ
