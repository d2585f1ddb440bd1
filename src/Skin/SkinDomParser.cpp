#include "Skin/SkinDomParser.h"

#include <xml/dom.h>

#include <utility>

#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/ParseException.h"

namespace VRQ {
namespace Skin {

namespace {

const int s_skinId = DbgMsg::getChannelByName("SKIN");

// Takes the text out of a BSTR the call filled.
std::wstring text(HRESULT hr, BSTR value) {
  std::wstring out;
  if (SUCCEEDED(hr) && value != nullptr) {
    out.assign(value, SysStringLen(value));
  }
  SysFreeString(value);
  return out;
}

std::wstring baseNameOf(IXMLDOMNode* node) {
  BSTR value = nullptr;
  const HRESULT hr = node->get_baseName(&value);
  return text(hr, value);
}

std::wstring namespaceOf(IXMLDOMNode* node) {
  BSTR value = nullptr;
  const HRESULT hr = node->get_namespaceURI(&value);
  return text(hr, value);
}

std::wstring textOf(IXMLDOMNode* node) {
  BSTR value = nullptr;
  const HRESULT hr = node->get_text(&value);
  return text(hr, value);
}

// Takes over the reference a call handed out.
SkinDomNodePtr adopt(IXMLDOMNode* node) {
  SkinDomNodePtr held(node);
  if (node != nullptr) {
    node->Release();
  }
  return held;
}

// Calls `visit` for each attribute node of the element until it answers true.
template <class Visit>
void forEachAttribute(IXMLDOMNode* element, Visit visit) {
  IXMLDOMNamedNodeMap* attributes = nullptr;
  if (element == nullptr || element->get_attributes(&attributes) != S_OK || attributes == nullptr) {
    return;
  }
  LONG count = 0;
  attributes->get_length(&count);
  bool done = false;
  for (LONG index = 0; index < count && !done; ++index) {
    IXMLDOMNode* attribute = nullptr;
    if (attributes->get_item(index, &attribute) == S_OK && attribute != nullptr) {
      done = visit(attribute);
      attribute->Release();
    }
  }
  attributes->Release();
}

}  // namespace

SkinDomParser::SkinDomParser() {}

SkinDomParser::~SkinDomParser() {}

SkinDomDocumentPtr SkinDomParser::getDomDocument() { return domDocument_; }

SkinDomNodePtr SkinDomParser::getCurrentDomNode() { return currentNode_; }

void SkinDomParser::parseXml(const std::wstring& filename, IXMLDOMDocument* domDocument) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(s_skinId, "filename=" << filename);
  // A nested reading (include, sub-window) walks its own document; the outer
  // one goes on with its own afterwards.
  const SkinDomDocumentPtr outerDocument = domDocument_;
  const SkinDomNodePtr outerNode = currentNode_;
  struct Restore {
    SkinDomParser* parser;
    const SkinDomDocumentPtr& document;
    const SkinDomNodePtr& node;
    ~Restore() {
      parser->domDocument_ = document;
      parser->currentNode_ = node;
    }
  } restore{this, outerDocument, outerNode};

  try {
    if (domDocument != nullptr) {
      domDocument_ = SkinDomDocumentPtr(domDocument);
    } else {
      IXMLDOMDocument* loaded = nullptr;
      if (FAILED(CoCreateInstance(CLSID_DOMDocument30, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument,
                                  reinterpret_cast<void**>(&loaded))) ||
          loaded == nullptr) {
        VRQ_THROW_INFO(ParseException(), "Error creating MSXML DOM document.");
      }
      domDocument_ = SkinDomDocumentPtr(loaded);
      loaded->Release();
      VARIANT_BOOL ok = VARIANT_FALSE;
      if (domDocument_.get()->load(filename.c_str(), &ok) != S_OK || ok != VARIANT_TRUE) {
        fireError(getCurrentLocationInfo(), ParseErrorType::Fatal);
        VRQ_THROW_INFO(FatalParseException(), "Error occurred during parsing of XML skin file.");
      }
    }
    IXMLDOMNode* root = nullptr;
    domDocument_.get()->get_documentElement(&root);
    const SkinDomNodePtr rootRef = adopt(root);
    if (rootRef.get() != nullptr) {
      walk(rootRef.get());
    }
  } catch (const SkinningException&) {
    fireError(getCurrentLocationInfo(), ParseErrorType::Recoverable);
  }
}

void SkinDomParser::walk(IXMLDOMNode* element) {
  const SkinDomNodePtr node(element);
  std::wstring name = baseNameOf(element);
  lowercase(name);
  currentNode_ = node;
  try {
    fireElementDefined(name);
  } catch (const SkinningException&) {
    fireError(getCurrentLocationInfo(), ParseErrorType::Recoverable);
  }
  // Held by reference objects: a fatal error of a nested reading leaves
  // through here.
  IXMLDOMNode* first = nullptr;
  element->get_firstChild(&first);
  SkinDomNodePtr child = adopt(first);
  while (child.get() != nullptr) {
    DOMNodeType type = NODE_INVALID;
    if (SUCCEEDED(child.get()->get_nodeType(&type)) && type == NODE_ELEMENT) {
      walk(child.get());
    }
    IXMLDOMNode* next = nullptr;
    child.get()->get_nextSibling(&next);
    child = adopt(next);
  }
  currentNode_ = node;
  try {
    fireElementEnd(name);
  } catch (const SkinningException&) {
    fireError(getCurrentLocationInfo(), ParseErrorType::Recoverable);
  }
  currentNode_ = SkinDomNodePtr();
}

bool SkinDomParser::extractAttributeValue(const std::wstring& name, std::wstring& value, bool lowercaseValue) {
  bool found = false;
  forEachAttribute(currentNode_.get(), [&](IXMLDOMNode* attribute) {
    if (baseNameOf(attribute) == name && namespaceOf(attribute).empty()) {
      value = textOf(attribute);
      if (lowercaseValue) {
        lowercase(value);
      }
      found = true;
    }
    return found;
  });
  return found;
}

SkinParser::AttributeList SkinDomParser::extractAllAttributes() {
  AttributeList attributes;
  forEachAttribute(currentNode_.get(), [&](IXMLDOMNode* attribute) {
    std::wstring name = baseNameOf(attribute);
    lowercase(name);
    attributes.emplace_back(std::move(name), textOf(attribute));
    return false;
  });
  return attributes;
}

// A document model keeps no positions: the file alone is known.
ParseLocationInfo SkinDomParser::getCurrentLocationInfo() {
  ParseLocationInfo location;
  if (!fileStack_.empty()) {
    location.valid = true;
    location.fileName = fileStack_.back().filename;
  }
  return location;
}

}  // namespace Skin
}  // namespace VRQ
