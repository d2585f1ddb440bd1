#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "SaxRecorder.h"
#include "support/ScratchFolder.h"

using testing::ElementsAre;
using xmltest::ContentRecorder;
using xmltest::ErrorRecorder;

namespace {

class SaxXmlReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_SAXXMLReader30, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                               reinterpret_cast<void**>(&reader_)),
              S_OK);
    reader_->putContentHandler(content_);
    reader_->putErrorHandler(errors_);
  }
  void TearDown() override {
    if (reader_ != nullptr) {
      reader_->Release();
    }
    content_->Release();
    errors_->Release();
  }

  HRESULT parseText(const std::string& text) { return reader_->parseBuffer(text.data(), text.size(), L"memory.xml"); }

  ISAXXMLReader* reader_ = nullptr;
  ContentRecorder* content_ = new ContentRecorder;
  ErrorRecorder* errors_ = new ErrorRecorder;
  VRQTest::ScratchFolder folder_;
};

TEST_F(SaxXmlReaderTest, DeliversTheDocumentInOrderWithLocalNamesAttributesAndPrefixes) {
  const HRESULT hr = parseText(
      "<?xml version='1.0'?>\n"
      "<Root a='1' b='two'>\n"
      "  <?skin data?>\n"
      "  <p:Item xmlns:p='urn:p' p:x='y' plain='v'>text<![CDATA[more]]></p:Item>\n"
      "  <!-- ignored -->\n"
      "  <Empty/>\n"
      "</Root>\n");
  EXPECT_EQ(hr, S_OK);
  EXPECT_THAT(content_->lines,
              ElementsAre("locator", "startDocument", "start:Root a=1 b=two", "pi:skin data", "prefix:p=urn:p",
                          "start:p:Item{urn:p} p:x{urn:p}=y plain=v", "text:textmore", "end:p:Item", "endPrefix:p",
                          "start:Empty", "end:Empty", "end:Root", "endDocument"));
  EXPECT_TRUE(errors_->lines.empty());
}

TEST_F(SaxXmlReaderTest, AttributeLookUpIsByNamespaceAndExactLocalName) {
  struct Probe {
    const wchar_t* uri;
    const wchar_t* name;
    HRESULT expected;
    const char* value;
  };
  const Probe probes[] = {
      {L"", L"id", S_OK, "main"},       {L"", L"ID", E_INVALIDARG, ""},      {L"", L"ns", E_INVALIDARG, ""},
      {L"urn:n", L"ns", S_OK, "inner"}, {L"urn:n", L"id", E_INVALIDARG, ""},
  };
  std::vector<std::string> seen;
  content_->onStart = [&](const std::string&) {};
  struct Attributes : ContentRecorder {
    const Probe* probes;
    size_t count;
    std::vector<std::string>* seen;
    HRESULT startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int,
                         ISAXAttributes* attributes) override {
      for (size_t i = 0; i < count; ++i) {
        const wchar_t* value = nullptr;
        int length = 0;
        const HRESULT hr =
            attributes->getValueFromName(probes[i].uri, static_cast<int>(wcslen(probes[i].uri)), probes[i].name,
                                         static_cast<int>(wcslen(probes[i].name)), &value, &length);
        seen->push_back(std::to_string(hr == probes[i].expected) +
                        (SUCCEEDED(hr) ? xmltest::narrow(value, length) : std::string()));
      }
      return S_OK;
    }
  };
  auto* handler = new Attributes;
  handler->probes = probes;
  handler->count = std::size(probes);
  handler->seen = &seen;
  reader_->putContentHandler(handler);
  handler->Release();
  EXPECT_EQ(parseText("<e xmlns:n='urn:n' id='main' n:ns='inner'/>"), S_OK);
  EXPECT_THAT(seen, ElementsAre("1main", "1", "1", "1inner", "1"));
}

TEST_F(SaxXmlReaderTest, LocatorGivesLineAndColumnAtTheEndOfEachStartTag) {
  content_->withPositions = true;
  EXPECT_EQ(parseText("<a>\n  <b/>\n    <c x='1'/></a>"), S_OK);
  EXPECT_THAT(content_->starts(), ElementsAre("start:a@1:3", "start:b@2:5", "start:c x=1@3:13"));
}

TEST_F(SaxXmlReaderTest, UnclosedTagIsOneFatalErrorAtItsPositionAndTheReadingStops) {
  const HRESULT hr = parseText("<a>\n<b>\n<c/>\n</a>\n<after/>");
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(hr, errors_->lastCode);
  ASSERT_EQ(errors_->lines.size(), 1u);
  EXPECT_EQ(errors_->lines[0], "fatal@4:5");
  EXPECT_THAT(content_->starts(), ElementsAre("start:a", "start:b", "start:c"));
  EXPECT_EQ(std::count(content_->lines.begin(), content_->lines.end(), "endDocument"), 0);
}

TEST_F(SaxXmlReaderTest, ErrorHandlerDecidesWhetherAnErrorStopsTheReading) {
  // An undeclared prefix is an error, not a fatal one.
  const std::string text = "<a><x:b/><c/></a>";
  errors_->answerToError = E_FAIL;
  EXPECT_TRUE(FAILED(parseText(text)));
  EXPECT_THAT(errors_->lines, ElementsAre("error@1:8"));
  EXPECT_THAT(content_->starts(), ElementsAre("start:a"));

  content_->lines.clear();
  errors_->lines.clear();
  errors_->answerToError = S_OK;
  EXPECT_EQ(parseText(text), S_OK);
  EXPECT_THAT(errors_->lines, ElementsAre("error@1:8"));
  EXPECT_THAT(content_->starts(), ElementsAre("start:a", "start:x:b", "start:c"));
}

TEST_F(SaxXmlReaderTest, ExceptionOfAHandlerLeavesTheReaderAndNothingFollowsIt) {
  content_->onStart = [](const std::string& name) {
    if (name == "b") {
      throw std::runtime_error("from the handler");
    }
  };
  EXPECT_THROW(parseText("<a><b><c/></b><d/></a>"), std::runtime_error);
  EXPECT_THAT(content_->starts(), ElementsAre("start:a", "start:b"));
  EXPECT_TRUE(errors_->lines.empty());
  // The reader is usable again afterwards.
  content_->onStart = nullptr;
  content_->lines.clear();
  EXPECT_EQ(parseText("<z/>"), S_OK);
  EXPECT_THAT(content_->starts(), ElementsAre("start:z"));
}

TEST_F(SaxXmlReaderTest, FilesAreReadByPathAndAMissingOneIsAFatalError) {
  const std::string path = folder_.write("dir/skin file.xml", "<a><b/></a>");
  EXPECT_EQ(reader_->parseURL(std::wstring(path.begin(), path.end()).c_str()), S_OK);
  EXPECT_THAT(content_->starts(), ElementsAre("start:a", "start:b"));

  content_->lines.clear();
  const HRESULT hr = reader_->parseURL(folder_.wfile("absent.xml").c_str());
  EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_THAT(errors_->lines, ElementsAre("fatal@0:0"));
  EXPECT_TRUE(content_->lines.empty());
}

TEST_F(SaxXmlReaderTest, EmptyAndNonXmlInputFailWithAFatalError) {
  for (const std::string& text : {std::string(), std::string("not xml"), std::string("\xEF\xBB\xBF"),
                                  std::string("<a>\x01</a>"), std::string("<a b='1' b='2'/>")}) {
    errors_->lines.clear();
    EXPECT_TRUE(FAILED(parseText(text))) << text;
    ASSERT_EQ(errors_->lines.size(), 1u) << text;
    EXPECT_EQ(errors_->lines[0].substr(0, 6), "fatal@") << text;
  }
}

TEST_F(SaxXmlReaderTest, EntitiesAndReferencesInAttributesAreDecoded) {
  EXPECT_EQ(parseText("<!DOCTYPE a [<!ENTITY who 'world'> <!ENTITY part '<b n=\"&who;\"/>'>]>"
                      "<a v='x&amp;y&lt;&#65;&#x42;&who;'>&part;</a>"),
            S_OK);
  EXPECT_THAT(content_->starts(), ElementsAre("start:a v=x&y<ABworld", "start:b n=world"));
}

TEST_F(SaxXmlReaderTest, NothingOutsideTheDocumentIsLoaded) {
  // Each document would show a component named "leak" if the reader loaded
  // the DTD or entity beside it.
  folder_.write("defaults.dtd", "<!ATTLIST component id CDATA 'leak'>");
  folder_.write("part.xml", "<component id='leak'/>");
  folder_.write("params.ent", "<!ENTITY inner '<component id=\"leak\"/>'>");
  const std::string cases[] = {
      "<!DOCTYPE a SYSTEM 'defaults.dtd'><a><component/></a>",
      "<!DOCTYPE a [<!ENTITY ext SYSTEM 'part.xml'>]><a>&ext;</a>",
      "<!DOCTYPE a [<!ENTITY % p SYSTEM 'params.ent'> %p;]><a>&inner;</a>",
      "<!DOCTYPE a SYSTEM 'http://127.0.0.1:9/none.dtd'><a><component/></a>",
  };
  for (const std::string& text : cases) {
    content_->lines.clear();
    const std::string path = folder_.write("doc.xml", text);
    reader_->parseURL(std::wstring(path.begin(), path.end()).c_str());
    for (const std::string& start : content_->starts()) {
      EXPECT_EQ(start.find("leak"), std::string::npos) << text;
    }
  }
}

TEST_F(SaxXmlReaderTest, DeclaredEncodingsAreConverted) {
  EXPECT_EQ(parseText("<?xml version='1.0' encoding='ISO-8859-1'?><a v='\xE9t\xE9'/>"), S_OK);
  const std::string utf16le("\xFF\xFE<\0a\0 \0v\0=\0'\0\xAC\x20'\0/\0>\0", 22);
  EXPECT_EQ(parseText(utf16le), S_OK);
  EXPECT_THAT(content_->starts(), ElementsAre("start:a v=U+233tU+233", "start:a v=U+8364"));
}

TEST(SaxXmlReaderObject, AnswersOnlyItsOwnInterfacesAndReleasesItsHandlers) {
  ISAXXMLReader* reader = nullptr;
  ASSERT_EQ(CreateSAXXMLReader(IID_ISAXXMLReader, reinterpret_cast<void**>(&reader)), S_OK);
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(reader->QueryInterface(IID_ISAXContentHandler, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(reader->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

  auto* content = new ContentRecorder;
  reader->putContentHandler(content);
  EXPECT_EQ(content->AddRef(), 3u);
  content->Release();
  EXPECT_EQ(reader->Release(), 0u);
  EXPECT_EQ(content->Release(), 0u);

  void* none = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_SAXXMLReader30, nullptr, CLSCTX_LOCAL_SERVER, IID_ISAXXMLReader, &none),
            REGDB_E_CLASSNOTREG);
}

}  // namespace
