#include "DomDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>

#include "LibxmlSetup.h"
#include <kernel/utf8.h>

namespace xmlimpl {

namespace {

DomTree emptyTree() { return DomTree(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), xmlFreeDoc); }

}  // namespace

DomDocument::DomDocument() : tree_(emptyTree()) {}

HRESULT DomDocument::QueryInterface(REFIID riid, void** ppv) {
  if (ppv != nullptr && riid == IID_IXMLDOMNode) {
    *ppv = static_cast<IXMLDOMNode*>(this);
    AddRef();
    return S_OK;
  }
  return answerQuery(riid, ppv, IID_IXMLDOMDocument);
}

DomPlace DomDocument::place() {
  DomPlace here;
  here.node = reinterpret_cast<xmlNodePtr>(tree_.get());
  here.tree = tree_;
  return here;
}

HRESULT DomDocument::take(const std::string& bytes, const char* encoding, VARIANT_BOOL* isSuccessful) {
  initLibxml();
  xmlDocPtr doc = nullptr;
  if (!bytes.empty() && bytes.size() <= static_cast<size_t>(INT_MAX)) {
    doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding,
                        parseOptions() | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  }
  tree_ = doc == nullptr ? emptyTree() : DomTree(doc, xmlFreeDoc);
  if (isSuccessful != nullptr) {
    *isSuccessful = doc == nullptr ? VARIANT_FALSE : VARIANT_TRUE;
  }
  return doc == nullptr ? S_FALSE : S_OK;
}

HRESULT DomDocument::load(const wchar_t* path, VARIANT_BOOL* isSuccessful) {
  std::string bytes;
  FileFailure failure;
  if (path == nullptr || !readLocalFile(path, bytes, failure)) {
    bytes.clear();
  }
  return take(bytes, nullptr, isSuccessful);
}

HRESULT DomDocument::loadXML(const wchar_t* text, VARIANT_BOOL* isSuccessful) {
  // The text is already decoded: whatever its declaration says, it is
  // handed over as UTF-8.
  return take(text == nullptr ? std::string() : win::toUtf8(text), "UTF-8", isSuccessful);
}

HRESULT DomDocument::get_documentElement(IXMLDOMNode** element) {
  return domWrap(xmlDocGetRootElement(tree_.get()), tree_, element);
}

}  // namespace xmlimpl
