#pragma once
// A skin description reader that walks a document model instead of
// streaming the file: either the loaded document given to parse, or the file
// loaded into one. While an element's events are delivered, the receiver can
// ask for the element's node.

#include "Skin/SkinDomDocumentPtr.h"
#include "Skin/SkinDomNodePtr.h"
#include "Skin/SkinParser.h"

namespace VRQ {
namespace Skin {

class SkinDomParser : public SkinParser {
 public:
  SkinDomParser();
  ~SkinDomParser() override;

  // The document being walked (null outside a parse).
  SkinDomDocumentPtr getDomDocument();
  // The element being handled (null outside an element's events).
  SkinDomNodePtr getCurrentDomNode();

  bool extractAttributeValue(const std::wstring& name, std::wstring& value, bool lowercase) override;
  AttributeList extractAllAttributes() override;
  ParseLocationInfo getCurrentLocationInfo() override;

 protected:
  void parseXml(const std::wstring& filename, IXMLDOMDocument* domDocument) override;

 private:
  void walk(IXMLDOMNode* element);

  SkinDomDocumentPtr domDocument_;
  SkinDomNodePtr currentNode_;
};

}  // namespace Skin
}  // namespace VRQ
