#include "SaxXmlReader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <exception>
#include <vector>

#include "LibxmlSetup.h"
#include "SaxAttributes.h"
#include "SaxLocator.h"
#include <kernel/utf8.h>

namespace xmlimpl {

// State of one reading. libxml2 hands every callback its parser context
// (also the inner contexts it makes for entity content); the context's private
// slot leads here.
struct SaxRun {
  SaxXmlReader* reader = nullptr;
  xmlParserCtxtPtr ctxt = nullptr;
  bool stopped = false;
  HRESULT failure = S_OK;
  std::exception_ptr exception;
  // Prefixes declared by each open element, ended with it.
  std::vector<std::vector<std::wstring>> prefixes;
};

namespace {

std::wstring wideRange(const xmlChar* begin, const xmlChar* end) {
  return win::fromUtf8(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
}

std::wstring qualified(const xmlChar* prefix, const xmlChar* localname) {
  return prefix == nullptr ? wide(localname) : wide(prefix) + L":" + wide(localname);
}

void silentGenericError(void*, const char*, ...) {}

}  // namespace

// The libxml2 side. Every callback does nothing once the run has stopped,
// and holds any exception of a handler until the parser has returned.
struct SaxCallbacks {
  static SaxRun* runOf(void* ctx) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    return ctxt == nullptr ? nullptr : static_cast<SaxRun*>(ctxt->_private);
  }

  static void stop(SaxRun* run, void* ctx, HRESULT failure) {
    if (run->failure == S_OK) {
      run->failure = failure;
    }
    run->stopped = true;
    xmlStopParser(run->ctxt);
    auto* inner = static_cast<xmlParserCtxtPtr>(ctx);
    if (inner != nullptr && inner != run->ctxt) {
      xmlStopParser(inner);
    }
  }

  template <class Body>
  static void guarded(void* ctx, Body body) {
    SaxRun* run = runOf(ctx);
    if (run == nullptr || run->stopped) {
      return;
    }
    try {
      const HRESULT hr = body(run);
      if (FAILED(hr)) {
        stop(run, ctx, hr);
      }
    } catch (...) {
      run->exception = std::current_exception();
      stop(run, ctx, SAX_E_STOPPED);
    }
  }

  static void setDocumentLocator(void* ctx, xmlSAXLocatorPtr) {
    guarded(ctx, [](SaxRun* run) {
      ISAXContentHandler* content = run->reader->content_;
      return content == nullptr ? S_OK : content->putDocumentLocator(run->reader->locator_);
    });
  }

  static void startDocument(void* ctx) {
    // The default handler makes the document that entity and attribute
    // declarations of the internal subset are kept in.
    xmlSAX2StartDocument(ctx);
    guarded(ctx, [](SaxRun* run) {
      ISAXContentHandler* content = run->reader->content_;
      return content == nullptr ? S_OK : content->startDocument();
    });
  }

  static void endDocument(void* ctx) {
    guarded(ctx, [](SaxRun* run) {
      ISAXContentHandler* content = run->reader->content_;
      return content == nullptr ? S_OK : content->endDocument();
    });
  }

  static void startElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                             int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int,
                             const xmlChar** attributes) {
    guarded(ctx, [&](SaxRun* run) {
      SaxXmlReader* reader = run->reader;
      ISAXContentHandler* content = reader->content_;
      run->prefixes.emplace_back();
      for (int i = 0; i < nbNamespaces; ++i) {
        std::wstring declared = namespaces[2 * i] == nullptr ? std::wstring() : wide(namespaces[2 * i]);
        const std::wstring target = wide(namespaces[2 * i + 1]);
        if (content != nullptr) {
          const HRESULT hr = content->startPrefixMapping(declared.c_str(), static_cast<int>(declared.size()),
                                                         target.c_str(), static_cast<int>(target.size()));
          if (FAILED(hr)) {
            return hr;
          }
        }
        run->prefixes.back().push_back(std::move(declared));
      }
      if (content == nullptr) {
        return S_OK;
      }
      SaxAttributes* list = reader->attributes_;
      list->clear();
      for (int i = 0; i < nbAttributes; ++i) {
        const xmlChar** a = attributes + 5 * i;
        SaxAttributes::Entry entry;
        entry.localName = wide(a[0]);
        entry.qName = qualified(a[1], a[0]);
        if (a[2] != nullptr) {
          entry.uri = wide(a[2]);
        }
        entry.value = wideRange(a[3], a[4]);
        list->add(std::move(entry));
      }
      const std::wstring nsUri = uri == nullptr ? std::wstring() : wide(uri);
      const std::wstring local = wide(localname);
      const std::wstring raw = qualified(prefix, localname);
      const HRESULT hr =
          content->startElement(nsUri.c_str(), static_cast<int>(nsUri.size()), local.c_str(),
                                static_cast<int>(local.size()), raw.c_str(), static_cast<int>(raw.size()), list);
      list->clear();
      return hr;
    });
  }

  static void endElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri) {
    guarded(ctx, [&](SaxRun* run) {
      ISAXContentHandler* content = run->reader->content_;
      std::vector<std::wstring> declared;
      if (!run->prefixes.empty()) {
        declared.swap(run->prefixes.back());
        run->prefixes.pop_back();
      }
      if (content == nullptr) {
        return S_OK;
      }
      const std::wstring nsUri = uri == nullptr ? std::wstring() : wide(uri);
      const std::wstring local = wide(localname);
      const std::wstring raw = qualified(prefix, localname);
      HRESULT hr = content->endElement(nsUri.c_str(), static_cast<int>(nsUri.size()), local.c_str(),
                                       static_cast<int>(local.size()), raw.c_str(), static_cast<int>(raw.size()));
      for (auto it = declared.rbegin(); SUCCEEDED(hr) && it != declared.rend(); ++it) {
        hr = content->endPrefixMapping(it->c_str(), static_cast<int>(it->size()));
      }
      return hr;
    });
  }

  typedef HRESULT (ISAXContentHandler::*TextMethod)(const wchar_t*, int);

  template <TextMethod method>
  static void text(void* ctx, const xmlChar* ch, int len) {
    guarded(ctx, [&](SaxRun* run) {
      ISAXContentHandler* content = run->reader->content_;
      if (content == nullptr) {
        return S_OK;
      }
      const std::wstring chars = wideRange(ch, ch + len);
      return (content->*method)(chars.c_str(), static_cast<int>(chars.size()));
    });
  }

  static void processingInstruction(void* ctx, const xmlChar* target, const xmlChar* data) {
    guarded(ctx, [&](SaxRun* run) {
      ISAXContentHandler* content = run->reader->content_;
      if (content == nullptr) {
        return S_OK;
      }
      const std::wstring name = wide(target);
      const std::wstring text = data == nullptr ? std::wstring() : wide(data);
      return content->processingInstruction(name.c_str(), static_cast<int>(name.size()), text.c_str(),
                                            static_cast<int>(text.size()));
    });
  }

  typedef HRESULT (ISAXErrorHandler::*ErrorMethod)(ISAXLocator*, const wchar_t*, HRESULT);

  // The handler sees the error's own position through the locator.
  static HRESULT report(SaxRun* run, ErrorMethod method, xmlErrorPtr error, HRESULT code) {
    SaxXmlReader* reader = run->reader;
    if (reader->errors_ == nullptr) {
      return S_OK;
    }
    std::wstring message =
        error->message == nullptr ? std::wstring() : wide(reinterpret_cast<const xmlChar*>(error->message));
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
      message.pop_back();
    }
    struct Pin {
      SaxLocator* locator;
      Pin(SaxLocator* l, int line, int column) : locator(l) { locator->pin(line, column); }
      ~Pin() { locator->unpin(); }
    } pin(reader->locator_, error->line, error->int2);
    return (reader->errors_->*method)(reader->locator_, message.c_str(), code);
  }

  static void structuredError(void* ctx, xmlErrorPtr error) {
    if (error == nullptr) {
      return;
    }
    guarded(ctx, [&](SaxRun* run) {
      const HRESULT code = SAX_E_XML(error->code);
      if (error->level == XML_ERR_WARNING) {
        report(run, &ISAXErrorHandler::ignorableWarning, error, code);
        return S_OK;
      }
      const bool fatal = error->level == XML_ERR_FATAL;
      const HRESULT answer = report(run, fatal ? &ISAXErrorHandler::fatalError : &ISAXErrorHandler::error, error, code);
      // The reader stops at the first fatal error, and at any error the
      // handler refuses.
      return fatal || FAILED(answer) ? code : S_OK;
    });
  }
};

SaxXmlReader::SaxXmlReader() : locator_(new SaxLocator), attributes_(new SaxAttributes) {}

SaxXmlReader::~SaxXmlReader() {
  if (content_ != nullptr) {
    content_->Release();
  }
  if (errors_ != nullptr) {
    errors_->Release();
  }
  locator_->Release();
  attributes_->Release();
}

namespace {

template <class Handler>
HRESULT replace(Handler*& slot, Handler* handler) {
  if (handler != nullptr) {
    handler->AddRef();
  }
  Handler* old = slot;
  slot = handler;
  if (old != nullptr) {
    old->Release();
  }
  return S_OK;
}

template <class Handler>
HRESULT give(Handler* slot, Handler** out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = slot;
  if (slot != nullptr) {
    slot->AddRef();
  }
  return S_OK;
}

}  // namespace

HRESULT SaxXmlReader::putContentHandler(ISAXContentHandler* pHandler) { return replace(content_, pHandler); }
HRESULT SaxXmlReader::getContentHandler(ISAXContentHandler** ppHandler) { return give(content_, ppHandler); }
HRESULT SaxXmlReader::putErrorHandler(ISAXErrorHandler* pHandler) { return replace(errors_, pHandler); }
HRESULT SaxXmlReader::getErrorHandler(ISAXErrorHandler** ppHandler) { return give(errors_, ppHandler); }

HRESULT SaxXmlReader::parseURL(const wchar_t* pwchUrl) {
  if (pwchUrl == nullptr) {
    return E_INVALIDARG;
  }
  if (run_ != nullptr) {
    return E_UNEXPECTED;
  }
  const std::wstring path(pwchUrl);
  std::string bytes;
  FileFailure failure;
  if (!readLocalFile(path, bytes, failure)) {
    return failBeforeParsing(path, failure.code, failure.message);
  }
  return run(bytes.data(), bytes.size(), path);
}

HRESULT SaxXmlReader::parseBuffer(const char* data, std::size_t size, const wchar_t* pwchSystemId) {
  if (data == nullptr && size > 0) {
    return E_INVALIDARG;
  }
  if (run_ != nullptr) {
    return E_UNEXPECTED;
  }
  return run(data, size, pwchSystemId == nullptr ? std::wstring() : std::wstring(pwchSystemId));
}

HRESULT SaxXmlReader::failBeforeParsing(const std::wstring& systemId, HRESULT code, const std::wstring& message) {
  locator_->begin(nullptr, systemId);
  locator_->end();
  if (errors_ != nullptr) {
    errors_->fatalError(locator_, message.c_str(), code);
  }
  return code;
}

HRESULT SaxXmlReader::run(const char* data, std::size_t size, const std::wstring& systemId) {
  initLibxml();
  if (size == 0) {
    return failBeforeParsing(systemId, SAX_E_XML(XML_ERR_DOCUMENT_EMPTY), L"Document is empty");
  }
  if (size > static_cast<std::size_t>(INT_MAX)) {
    return failBeforeParsing(systemId, E_OUTOFMEMORY, L"Document is too large");
  }
  xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(data, static_cast<int>(size));
  if (ctxt == nullptr) {
    return failBeforeParsing(systemId, E_OUTOFMEMORY, L"Cannot create the XML parser");
  }

  xmlSAXHandler handler;
  xmlSAXVersion(&handler, 2);
  handler.setDocumentLocator = &SaxCallbacks::setDocumentLocator;
  handler.startDocument = &SaxCallbacks::startDocument;
  handler.endDocument = &SaxCallbacks::endDocument;
  handler.startElementNs = &SaxCallbacks::startElementNs;
  handler.endElementNs = &SaxCallbacks::endElementNs;
  handler.startElement = nullptr;
  handler.endElement = nullptr;
  handler.characters = &SaxCallbacks::text<&ISAXContentHandler::characters>;
  handler.cdataBlock = &SaxCallbacks::text<&ISAXContentHandler::characters>;
  handler.ignorableWhitespace = &SaxCallbacks::text<&ISAXContentHandler::ignorableWhitespace>;
  handler.processingInstruction = &SaxCallbacks::processingInstruction;
  handler.comment = nullptr;
  handler.reference = nullptr;
  handler.externalSubset = nullptr;
  handler.warning = nullptr;
  handler.error = nullptr;
  handler.fatalError = nullptr;
  handler.serror = &SaxCallbacks::structuredError;
  *ctxt->sax = handler;
  xmlCtxtUseOptions(ctxt, parseOptions());
  ctxt->vctxt.error = nullptr;
  ctxt->vctxt.warning = nullptr;
  xmlSetGenericErrorFunc(nullptr, silentGenericError);

  SaxRun state;
  state.reader = this;
  state.ctxt = ctxt;
  ctxt->_private = &state;
  run_ = &state;
  locator_->begin(ctxt, systemId);
  xmlParseDocument(ctxt);
  locator_->end();
  run_ = nullptr;

  const bool wellFormed = ctxt->wellFormed != 0;
  const int errNo = ctxt->errNo;
  if (ctxt->myDoc != nullptr) {
    xmlFreeDoc(ctxt->myDoc);
    ctxt->myDoc = nullptr;
  }
  xmlFreeParserCtxt(ctxt);

  if (state.exception) {
    std::rethrow_exception(state.exception);
  }
  if (state.failure != S_OK) {
    return state.failure;
  }
  return wellFormed ? S_OK : SAX_E_XML(errNo);
}

}  // namespace xmlimpl
