#pragma once
// The reader-independent half of reading skin descriptions: a concrete
// reader walks the XML and hands each element's start and end here; the
// parser recognises the elements, takes their attributes through the reader
// and turns them into calls on the event and pre-definition handlers. It also
// keeps the stack of files being read, so that nested includes report their
// errors with the right file and position.
//
// A handler may call parse again while an event is delivered (includes and
// sub-windows are read this way); the nested file is read completely before
// that call returns. A file that is already being read further down the
// stack is refused with a fatal error instead of being read again.

#include <string>
#include <utility>
#include <vector>

#include "Skin/ParseErrorType.h"
#include "Skin/ParseLocationInfo.h"

struct ISAXLocator;
struct IXMLDOMDocument;

namespace VRQ {
namespace Skin {

class ISkinParserEventHandler;
class IPreDefinitionHandler;

class SkinParser {
 public:
  typedef std::vector<std::pair<std::wstring, std::wstring> > AttributeList;

  // One entry of the stack of files being read.
  struct FileInfo {
    explicit FileInfo(const std::wstring& filename);

    std::wstring filename;
    ParseErrorType::Enum errorType;
    ParseLocationInfo errorLocation;
    // The XML reader's position source for this file; not owned.
    ISAXLocator* locator;
    // Tells two names of one file apart from two files.
    std::string identity;
  };

  SkinParser();
  virtual ~SkinParser();
  SkinParser(const SkinParser&) = delete;
  SkinParser& operator=(const SkinParser&) = delete;

  // A null handler is refused; the previous one stays.
  void setEventHandler(ISkinParserEventHandler* eventHandler);
  void setPreDefinitionHandler(IPreDefinitionHandler* handler);

  // Reads one file. `domDocument` is for readers that walk a loaded document;
  // the SAX reader refuses anything but null.
  void parse(const std::wstring& filename, IXMLDOMDocument* domDocument);

  // The element's attribute of that exact name, lower-cased on request.
  virtual bool extractAttributeValue(const std::wstring& name, std::wstring& value, bool lowercase) = 0;
  // Every attribute: names lower-cased, values as written, document order.
  virtual AttributeList extractAllAttributes() = 0;
  virtual void parseIncludeFile();
  virtual ParseLocationInfo getCurrentLocationInfo();

  // Called by the reader with the element's lower-cased local name.
  void fireElementDefined(const std::wstring& name);
  void fireElementEnd(const std::wstring& name);
  void fireError(const ParseLocationInfo& location, ParseErrorType::Enum errorType);

  void fireComponentPreDefinition();
  void fireLayoutProperties();
  void fireLookProperties();
  void fireComponentDefined();
  void fireComponentEnd();
  void fireStaticDefined();
  void fireStaticEnd();
  void fireContainerDefined();
  void fireContainerEnd();
  void fireViewContainerDefined();
  void fireViewContainerEnd();
  void verifySkinDefinitionVersion();
  void firePropertiesDefined();
  void firePropertiesEnd();
  void firePropertyDefined();
  void fireSubWindowDefined();
  void fireSubWindowEnd();
  void fireTopLevelWindowDefined();
  void fireTopLevelWindowEnd();

  static bool isValidSkinDefinitionVersion(double version);

 protected:
  virtual void parseXml(const std::wstring& filename, IXMLDOMDocument* domDocument) = 0;

  ISkinParserEventHandler* eventHandler_;
  IPreDefinitionHandler* preDefinitionHandler_;
  std::vector<FileInfo> fileStack_;

 private:
  bool handlerMissing(const char* operation);
  std::wstring requiredAttribute(const wchar_t* name, bool lowercase, const char* missingText);
  void refuseCycle(const std::wstring& filename, const std::string& identity);
};

}  // namespace Skin
}  // namespace VRQ
