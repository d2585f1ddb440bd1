#pragma once
// The skin description reader used for every file: a SAX reader streams the
// file once, front to back, and its callbacks feed the parser half.

#include "Skin/SaxContentHandler.h"
#include "Skin/SaxErrorHandler.h"
#include "Skin/SkinParser.h"

namespace VRQ {
namespace Skin {

class SkinSaxParser : public SkinParser,
                      public SaxContentHandler::IContentListener,
                      public SaxErrorHandler::IErrorListener {
 public:
  SkinSaxParser();
  ~SkinSaxParser() override;

  bool extractAttributeValue(const std::wstring& name, std::wstring& value, bool lowercase) override;
  AttributeList extractAllAttributes() override;
  ParseLocationInfo getCurrentLocationInfo() override;

  void onLocator(ISAXLocator* locator) override;
  void onElementStart(const std::wstring& localName, ISAXAttributes* attributes) override;
  void onElementEnd(const std::wstring& localName) override;
  void onError() override;
  void onFatalError() override;

 protected:
  void parseXml(const std::wstring& xmlFilename, IXMLDOMDocument* domDocument) override;

 private:
  void recordReaderError(ParseErrorType::Enum errorType);

  // The attributes of the element being started; null outside a start.
  ISAXAttributes* currentAttributes_;
};

}  // namespace Skin
}  // namespace VRQ
