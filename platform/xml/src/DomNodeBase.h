#pragma once
// What every node of the document model answers, for the plain nodes and
// for the document itself. A node is a libxml2 node of a tree that every
// node object shares ownership of.

#include <xml/dom.h>

#include <memory>
#include <string>

typedef struct _xmlNode* xmlNodePtr;
typedef struct _xmlDoc xmlDoc;

namespace xmlimpl {

typedef std::shared_ptr<xmlDoc> DomTree;

// The node behind a node object, never null while answering.
struct DomPlace {
  xmlNodePtr node = nullptr;
  DomTree tree;
};

HRESULT domNodeName(const DomPlace& place, BSTR* name);
HRESULT domBaseName(const DomPlace& place, BSTR* name);
HRESULT domNamespaceUri(const DomPlace& place, BSTR* uri);
HRESULT domNodeType(const DomPlace& place, DOMNodeType* type);
HRESULT domText(const DomPlace& place, BSTR* text);
HRESULT domParent(const DomPlace& place, IXMLDOMNode** parent);
HRESULT domFirstChild(const DomPlace& place, IXMLDOMNode** child);
HRESULT domNextSibling(const DomPlace& place, IXMLDOMNode** sibling);
HRESULT domAttributes(const DomPlace& place, IXMLDOMNamedNodeMap** attributes);
// A node object for `node` of `tree`; S_FALSE and null when `node` is null.
HRESULT domWrap(xmlNodePtr node, const DomTree& tree, IXMLDOMNode** out);
// A BSTR copy of the text.
HRESULT domString(const std::wstring& text, BSTR* out);

template <class Interface>
class DomNodeBase : public ComObject<Interface> {
 public:
  HRESULT get_nodeName(BSTR* name) override { return domNodeName(place(), name); }
  HRESULT get_baseName(BSTR* name) override { return domBaseName(place(), name); }
  HRESULT get_namespaceURI(BSTR* uri) override { return domNamespaceUri(place(), uri); }
  HRESULT get_nodeType(DOMNodeType* type) override { return domNodeType(place(), type); }
  HRESULT get_text(BSTR* text) override { return domText(place(), text); }
  HRESULT get_parentNode(IXMLDOMNode** parent) override { return domParent(place(), parent); }
  HRESULT get_firstChild(IXMLDOMNode** child) override { return domFirstChild(place(), child); }
  HRESULT get_nextSibling(IXMLDOMNode** sibling) override { return domNextSibling(place(), sibling); }
  HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override { return domAttributes(place(), attributes); }

 protected:
  virtual DomPlace place() = 0;
};

class DomNode : public DomNodeBase<IXMLDOMNode> {
 public:
  DomNode(xmlNodePtr node, DomTree tree);
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return this->answerQuery(riid, ppv, IID_IXMLDOMNode); }

 protected:
  DomPlace place() override { return place_; }

 private:
  DomPlace place_;
};

}  // namespace xmlimpl
