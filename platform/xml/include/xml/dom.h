#pragma once
// A small read-only document object model: a document loaded from a local
// file or a text, walked node by node. Like the SAX reader it never loads a
// DTD or an external entity and never touches the network.
//
// Texts come back as BSTRs that the caller frees with SysFreeString. A
// navigation that finds no node answers S_FALSE with a null result. Nodes
// keep the tree they belong to alive, even after the document loads another.

#include <objbase.h>

extern const CLSID CLSID_DOMDocument30;
extern const IID IID_IXMLDOMNode;
extern const IID IID_IXMLDOMDocument;
extern const IID IID_IXMLDOMNamedNodeMap;

enum DOMNodeType {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_ENTITY_REFERENCE = 5,
  NODE_ENTITY = 6,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
  NODE_DOCUMENT_FRAGMENT = 11,
  NODE_NOTATION = 12
};

struct IXMLDOMNamedNodeMap;

struct IXMLDOMNode : IUnknown {
  // The qualified name of elements and attributes; "#text", "#comment",
  // "#cdata-section", "#document" for the nodes without a name.
  virtual HRESULT get_nodeName(BSTR* name) = 0;
  // The local name of elements and attributes, empty for other nodes.
  virtual HRESULT get_baseName(BSTR* name) = 0;
  virtual HRESULT get_namespaceURI(BSTR* uri) = 0;
  virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
  // The text of the node and everything under it (an attribute's value).
  virtual HRESULT get_text(BSTR* text) = 0;
  virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
  virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
  virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
  // Elements only; S_FALSE and null for other nodes.
  virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;

 protected:
  ~IXMLDOMNode() = default;
};

// The attributes of an element, in document order.
struct IXMLDOMNamedNodeMap : IUnknown {
  virtual HRESULT get_length(LONG* length) = 0;
  virtual HRESULT get_item(LONG index, IXMLDOMNode** item) = 0;
  // By qualified name, as written.
  virtual HRESULT getNamedItem(const wchar_t* name, IXMLDOMNode** item) = 0;

 protected:
  ~IXMLDOMNamedNodeMap() = default;
};

struct IXMLDOMDocument : IXMLDOMNode {
  // *isSuccessful tells whether the document could be read; a failure
  // answers S_FALSE and leaves the document empty.
  virtual HRESULT load(const wchar_t* path, VARIANT_BOOL* isSuccessful) = 0;
  virtual HRESULT loadXML(const wchar_t* text, VARIANT_BOOL* isSuccessful) = 0;
  virtual HRESULT get_documentElement(IXMLDOMNode** element) = 0;

 protected:
  ~IXMLDOMDocument() = default;
};

// The creator registered for CLSID_DOMDocument30.
HRESULT CreateDOMDocument(REFIID riid, void** ppv);
