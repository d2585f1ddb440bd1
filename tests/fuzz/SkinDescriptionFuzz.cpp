// Arbitrary bytes through the SAX reader, then through the skin parser into
// a recording event cache and back out of it. Includes of "inner" read a
// small valid description; every other include and every sub-window reads
// the input itself again, so descriptions that lead back to themselves are
// exercised too. Skinning errors are expected; anything else that escapes,
// and every crash, is a finding.

#include <unistd.h>
#include <xml/sax.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinParserEventCache.h"
#include "Skin/SkinSaxParser.h"
#include "Skin/SkinningException.h"

namespace {

using namespace VRQ::Skin;

// Looks at every attribute of every element, as a handler would.
class AttributeWalker : public ComObject<ISAXContentHandler> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_ISAXContentHandler); }
  HRESULT putDocumentLocator(ISAXLocator* locator) override {
    int line = 0;
    locator->getLineNumber(&line);
    return S_OK;
  }
  HRESULT startDocument() override { return S_OK; }
  HRESULT endDocument() override { return S_OK; }
  HRESULT startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT endPrefixMapping(const wchar_t*, int) override { return S_OK; }
  HRESULT startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int,
                       ISAXAttributes* attributes) override {
    int count = 0;
    attributes->getLength(&count);
    for (int i = 0; i < count; ++i) {
      const wchar_t* name = nullptr;
      const wchar_t* value = nullptr;
      int nameLength = 0;
      int valueLength = 0;
      attributes->getLocalName(i, &name, &nameLength);
      attributes->getValue(i, &value, &valueLength);
      attributes->getValueFromName(L"", 0, name, nameLength, &value, &valueLength);
    }
    return S_OK;
  }
  HRESULT endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT characters(const wchar_t*, int) override { return S_OK; }
  HRESULT ignorableWhitespace(const wchar_t*, int) override { return S_OK; }
  HRESULT processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT skippedEntity(const wchar_t*, int) override { return S_OK; }
};

class Receiver : public ISkinParserEventHandler, public IPreDefinitionHandler {
 public:
  SkinParser* parser = nullptr;
  std::wstring input;
  std::wstring inner;
  size_t events = 0;

  void onComponentDefined(const std::wstring&) override { ++events; }
  void onComponentEnd() override { ++events; }
  void onStaticDefined(const std::wstring&) override { ++events; }
  void onStaticEnd() override { ++events; }
  void onPropertiesDefined(const std::wstring&) override { ++events; }
  void onPropertiesEnd() override { ++events; }
  void onPropertyDefined(const std::wstring&, const std::wstring&) override { ++events; }
  void onContainerDefined(const std::wstring&) override { ++events; }
  void onContainerDefined() override { ++events; }
  void onContainerEnd() override { ++events; }
  void onViewContainerDefined(const std::wstring&, const std::wstring&) override { ++events; }
  void onViewContainerEnd() override { ++events; }
  void onSubWindowDefined(const std::wstring&) override { readAgain(input); }
  void onSubWindowEnd() override { ++events; }
  void onTopLevelWindowDefined() override { ++events; }
  void onTopLevelWindowEnd() override { ++events; }
  void onLookPropertyDefined(const std::wstring&, const std::wstring& value) override {
    if (value == L"bad") {
      throw SkinningException();
    }
    ++events;
  }
  void preprocessLookProperty(const std::wstring&, std::wstring& value) override { value += L"!"; }
  void onLayoutPropertyDefined(const std::wstring&, const std::wstring&) override { ++events; }
  void onParseIncludeFile(const std::wstring& fileName) override { readAgain(fileName == L"inner" ? inner : input); }
  void onParsingError(const ParseLocationInfo&, const ParseErrorType::Enum&) override { ++events; }
  void onComponentPreDefinition(const std::wstring&, const std::wstring&, const std::wstring&) override { ++events; }

 private:
  void readAgain(const std::wstring& file) {
    if (parser != nullptr) {
      parser->parse(file, nullptr);
    }
  }
};

struct Scratch {
  std::filesystem::path folder;
  std::wstring input;
  std::wstring inner;

  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenby-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    folder = pattern;
    input = (folder / "input.xml").wstring();
    inner = (folder / "inner.xml").wstring();
    write(folder / "inner.xml", "<skindefinition version='1.0'><container id='inner'/></skindefinition>");
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  static void write(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      std::abort();
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
};

void throughTheReader(const uint8_t* data, size_t size) {
  ISAXXMLReader* reader = nullptr;
  if (FAILED(CreateSAXXMLReader(IID_ISAXXMLReader, reinterpret_cast<void**>(&reader)))) {
    std::abort();
  }
  auto* walker = new AttributeWalker;
  reader->putContentHandler(walker);
  walker->Release();
  reader->parseBuffer(reinterpret_cast<const char*>(data), size, L"input.xml");
  reader->Release();
}

void throughTheParserAndTheCache(const Scratch& scratch, const uint8_t* data, size_t size) {
  Scratch::write(scratch.folder / "input.xml", std::string(reinterpret_cast<const char*>(data), size));
  SkinSaxParser parser;
  Receiver receiver;
  receiver.parser = &parser;
  receiver.input = scratch.input;
  receiver.inner = scratch.inner;
  SkinParserEventCache cache(&receiver, &receiver, true);
  parser.setEventHandler(&cache);
  parser.setPreDefinitionHandler(&cache);
  try {
    parser.parse(scratch.input, nullptr);
  } catch (const FatalSkinningException&) {
    // An unreadable file, or one that leads back to itself.
  }
  receiver.parser = nullptr;
  cache.setPassThrough(false);
  try {
    cache.processEvents();
  } catch (const FatalSkinningException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  throughTheReader(data, size);
  throughTheParserAndTheCache(scratch, data, size);
  return 0;
}
