#include "Skin/SkinSaxParser.h"

#include "Misc/FunctorExecutors.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/ParseException.h"
#include "Skin/SkinTrace.h"

namespace VRQ {
namespace Skin {

namespace {

std::wstring lowercased(std::wstring text) {
  lowercase(text);
  return text;
}

}  // namespace

SkinSaxParser::SkinSaxParser() : currentAttributes_(nullptr) { CoInitialize(nullptr); }

SkinSaxParser::~SkinSaxParser() {}

void SkinSaxParser::parseXml(const std::wstring& xmlFilename, IXMLDOMDocument* domDocument) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(s_skinId, "xmlFilename=" << xmlFilename);
  if (domDocument != nullptr) {
    VRQ_ASSERT(NULL == domDocument);
    VRQ_THROW_INFO(ParseException(), "SkinSaxParser does not handle DOM documents.");
  }
  try {
    ISAXXMLReader* reader = nullptr;
    const HRESULT created = CoCreateInstance(CLSID_SAXXMLReader30, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                                             reinterpret_cast<void**>(&reader));
    if (FAILED(created) || reader == nullptr) {
      VRQ_THROW_INFO(ParseException(), "Error creating MSXML reader.");
    }
    // Scope guards end in reverse order: detach and release the error
    // handler, then the content handler, and the reader last. Each object is
    // detached while this parser still holds it, so a reader that keeps the
    // callback objects alive cannot reach a parser that has finished.
    ScopedFunctor releaseReader(makeFunctor(reader, &ISAXXMLReader::Release));

    SaxContentHandler* contentHandler = new SaxContentHandler();
    contentHandler->setListener(this);
    ScopedFunctor releaseContentHandler(makeFunctor(contentHandler, &SaxContentHandler::Release));
    ScopedFunctor detachContentHandler(makeFunctor(contentHandler, &SaxContentHandler::setListener,
                                                   static_cast<SaxContentHandler::IContentListener*>(nullptr)));
    if (FAILED(reader->putContentHandler(contentHandler))) {
      VRQ_THROW_INFO(ParseException(), "Skin Parser could not set the MSXML reader's content handler.");
    }

    SaxErrorHandler* errorHandler = new SaxErrorHandler();
    errorHandler->setListener(this);
    ScopedFunctor releaseErrorHandler(makeFunctor(errorHandler, &SaxErrorHandler::Release));
    ScopedFunctor detachErrorHandler(makeFunctor(errorHandler, &SaxErrorHandler::setListener,
                                                 static_cast<SaxErrorHandler::IErrorListener*>(nullptr)));
    if (FAILED(reader->putErrorHandler(errorHandler))) {
      VRQ_THROW_INFO(ParseException(), "Skin Parser could not set the MSXML reader's error handler.");
    }

    // The reader reads local paths, so the name needs no URL escaping.
    if (FAILED(reader->parseURL(xmlFilename.c_str()))) {
      if (!fileStack_.empty()) {
        fireError(fileStack_.back().errorLocation, fileStack_.back().errorType);
      }
      VRQ_THROW_INFO(FatalParseException(), "Error occurred during parsing of XML skin file.");
    }
  } catch (const SkinningException&) {
    fireError(getCurrentLocationInfo(), ParseErrorType::Recoverable);
  }
}

bool SkinSaxParser::extractAttributeValue(const std::wstring& name, std::wstring& value, bool lowercase) {
  // clang-format off
  VRQ_ASSERT(currentAttributes_ != NULL);
  // clang-format on
  if (currentAttributes_ == nullptr) {
    VRQ_TRACE_ERROR("Cannot access attributes of current XML element.");
    return false;
  }
  const wchar_t* text = nullptr;
  int length = 0;
  if (FAILED(
          currentAttributes_->getValueFromName(L"", 0, name.c_str(), static_cast<int>(name.size()), &text, &length))) {
    return false;
  }
  value.assign(text == nullptr ? L"" : text, text == nullptr || length < 0 ? 0 : static_cast<size_t>(length));
  if (lowercase) {
    value = lowercased(value);
  }
  return true;
}

SkinParser::AttributeList SkinSaxParser::extractAllAttributes() {
  AttributeList attributes;
  // clang-format off
  VRQ_ASSERT(currentAttributes_ != NULL);
  // clang-format on
  if (currentAttributes_ == nullptr) {
    VRQ_TRACE_ERROR("Cannot access attributes of current XML element.");
    return attributes;
  }
  int count = 0;
  if (FAILED(currentAttributes_->getLength(&count))) {
    return attributes;
  }
  for (int index = 0; index < count; ++index) {
    const wchar_t* name = nullptr;
    int nameLength = 0;
    if (FAILED(currentAttributes_->getLocalName(index, &name, &nameLength)) || name == nullptr) {
      continue;
    }
    const wchar_t* value = nullptr;
    int valueLength = 0;
    if (FAILED(currentAttributes_->getValue(index, &value, &valueLength)) || value == nullptr) {
      continue;
    }
    attributes.emplace_back(lowercased(std::wstring(name, static_cast<size_t>(nameLength))),
                            std::wstring(value, static_cast<size_t>(valueLength)));
  }
  return attributes;
}

ParseLocationInfo SkinSaxParser::getCurrentLocationInfo() {
  ParseLocationInfo location;
  if (fileStack_.empty()) {
    return location;
  }
  const FileInfo& top = fileStack_.back();
  location.fileName = top.filename;
  location.valid = true;
  if (top.locator != nullptr) {
    if (FAILED(top.locator->getLineNumber(&location.line))) {
      location.line = 0;
    }
    if (FAILED(top.locator->getColumnNumber(&location.column))) {
      location.column = 0;
    }
  }
  return location;
}

void SkinSaxParser::onLocator(ISAXLocator* locator) {
  if (!fileStack_.empty()) {
    fileStack_.back().locator = locator;
  }
}

void SkinSaxParser::onElementStart(const std::wstring& localName, ISAXAttributes* attributes) {
  currentAttributes_ = attributes;
  // The attributes are cleared on every way out, exceptions included.
  ScopedFunctor clearAttributes(makeFunctor(Assign(), &currentAttributes_, static_cast<ISAXAttributes*>(nullptr)));
  try {
    fireElementDefined(lowercased(localName));
  } catch (const SkinningException&) {
    fireError(getCurrentLocationInfo(), ParseErrorType::Recoverable);
  }
}

void SkinSaxParser::onElementEnd(const std::wstring& localName) {
  try {
    fireElementEnd(lowercased(localName));
  } catch (const SkinningException&) {
    fireError(getCurrentLocationInfo(), ParseErrorType::Recoverable);
  }
}

void SkinSaxParser::recordReaderError(ParseErrorType::Enum errorType) {
  if (fileStack_.empty()) {
    return;
  }
  const ParseLocationInfo location = getCurrentLocationInfo();
  fileStack_.back().errorType = errorType;
  fileStack_.back().errorLocation = location;
}

void SkinSaxParser::onError() { recordReaderError(ParseErrorType::General); }

void SkinSaxParser::onFatalError() { recordReaderError(ParseErrorType::Fatal); }

}  // namespace Skin
}  // namespace VRQ
