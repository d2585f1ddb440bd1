#include "DomNodeBase.h"

#include <libxml/tree.h>

#include <vector>

#include <kernel/utf8.h>

#include "LibxmlSetup.h"

namespace xmlimpl {

namespace {

bool named(xmlNodePtr node) { return node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE; }

// An attribute's or element's prefix lives in its namespace.
std::wstring qualifiedName(xmlNodePtr node) {
  const std::wstring local = wide(node->name);
  if (node->ns != nullptr && node->ns->prefix != nullptr) {
    return wide(node->ns->prefix) + L":" + local;
  }
  return local;
}

class DomAttributeMap : public ComObject<IXMLDOMNamedNodeMap> {
 public:
  DomAttributeMap(xmlNodePtr element, DomTree tree) : tree_(std::move(tree)) {
    for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
      attributes_.push_back(reinterpret_cast<xmlNodePtr>(attribute));
    }
  }
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_IXMLDOMNamedNodeMap); }
  HRESULT get_length(LONG* length) override {
    if (length == nullptr) {
      return E_POINTER;
    }
    *length = static_cast<LONG>(attributes_.size());
    return S_OK;
  }
  HRESULT get_item(LONG index, IXMLDOMNode** item) override {
    if (item == nullptr) {
      return E_POINTER;
    }
    const bool inside = index >= 0 && static_cast<size_t>(index) < attributes_.size();
    return domWrap(inside ? attributes_[index] : nullptr, tree_, item);
  }
  HRESULT getNamedItem(const wchar_t* name, IXMLDOMNode** item) override {
    if (item == nullptr) {
      return E_POINTER;
    }
    for (xmlNodePtr attribute : attributes_) {
      if (name != nullptr && qualifiedName(attribute) == name) {
        return domWrap(attribute, tree_, item);
      }
    }
    return domWrap(nullptr, tree_, item);
  }

 private:
  DomTree tree_;
  std::vector<xmlNodePtr> attributes_;
};

}  // namespace

DomNode::DomNode(xmlNodePtr node, DomTree tree) {
  place_.node = node;
  place_.tree = std::move(tree);
}

HRESULT domString(const std::wstring& text, BSTR* out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT domWrap(xmlNodePtr node, const DomTree& tree, IXMLDOMNode** out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  if (node == nullptr) {
    *out = nullptr;
    return S_FALSE;
  }
  *out = new DomNode(node, tree);
  return S_OK;
}

HRESULT domNodeName(const DomPlace& place, BSTR* name) {
  xmlNodePtr node = place.node;
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
      return domString(qualifiedName(node), name);
    case XML_TEXT_NODE:
      return domString(L"#text", name);
    case XML_CDATA_SECTION_NODE:
      return domString(L"#cdata-section", name);
    case XML_COMMENT_NODE:
      return domString(L"#comment", name);
    case XML_DOCUMENT_NODE:
      return domString(L"#document", name);
    default:
      return domString(node->name == nullptr ? std::wstring() : wide(node->name), name);
  }
}

HRESULT domBaseName(const DomPlace& place, BSTR* name) {
  return domString(named(place.node) ? wide(place.node->name) : std::wstring(), name);
}

HRESULT domNamespaceUri(const DomPlace& place, BSTR* uri) {
  xmlNodePtr node = place.node;
  const bool hasUri = named(node) && node->ns != nullptr && node->ns->href != nullptr;
  return domString(hasUri ? wide(node->ns->href) : std::wstring(), uri);
}

HRESULT domNodeType(const DomPlace& place, DOMNodeType* type) {
  if (type == nullptr) {
    return E_POINTER;
  }
  const int kind = place.node->type;
  if (kind == XML_DTD_NODE) {
    *type = NODE_DOCUMENT_TYPE;
  } else if (kind >= NODE_ELEMENT && kind <= NODE_NOTATION) {
    *type = static_cast<DOMNodeType>(kind);
  } else {
    *type = NODE_INVALID;
  }
  return S_OK;
}

HRESULT domText(const DomPlace& place, BSTR* text) {
  xmlChar* content = xmlNodeGetContent(place.node);
  const std::wstring value = content == nullptr ? std::wstring() : wide(content);
  xmlFree(content);
  return domString(value, text);
}

HRESULT domParent(const DomPlace& place, IXMLDOMNode** parent) {
  xmlNodePtr node = place.node;
  // Attributes stand beside the tree, not in it.
  return domWrap(node->type == XML_ATTRIBUTE_NODE ? nullptr : node->parent, place.tree, parent);
}

HRESULT domFirstChild(const DomPlace& place, IXMLDOMNode** child) {
  xmlNodePtr node = place.node;
  return domWrap(node->type == XML_DTD_NODE ? nullptr : node->children, place.tree, child);
}

HRESULT domNextSibling(const DomPlace& place, IXMLDOMNode** sibling) {
  xmlNodePtr node = place.node;
  return domWrap(node->type == XML_ATTRIBUTE_NODE ? nullptr : node->next, place.tree, sibling);
}

HRESULT domAttributes(const DomPlace& place, IXMLDOMNamedNodeMap** attributes) {
  if (attributes == nullptr) {
    return E_POINTER;
  }
  if (place.node->type != XML_ELEMENT_NODE) {
    *attributes = nullptr;
    return S_FALSE;
  }
  *attributes = new DomAttributeMap(place.node, place.tree);
  return S_OK;
}

}  // namespace xmlimpl
