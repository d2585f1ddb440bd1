/*
 * Runs the SAX skin parser over small descriptions written to a scratch folder and compares the
 * text lines that an event recorder collects with the expected ones. Data goes from the written
 * file through parse to the recorder, which also follows includes while its parser pointer is set.
 * The recorder keeps its lines from one parse to the next, so a test that parses repeatedly clears
 * them in between. A recoverable error appears as a line among the events and reading goes on; a
 * fatal one adds a line and also ends parse with an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Skin/ParseException.h"
#include "Skin/SkinSaxParser.h"
#include "SkinEventRecorder.h"
#include "SkinFixtures.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

using skintest::SkinEventRecorder;
using testing::ElementsAre;
using testing::ElementsAreArray;
using VRQ::Skin::FatalParseException;
using VRQ::Skin::ParseErrorType;
using VRQ::Skin::SkinningException;
using VRQ::Skin::SkinSaxParser;

namespace {

class SkinSaxParserTest : public skintest::ParserFixture<SkinSaxParser> {
 protected:
  // Writes the file and reads it.
  void parseText(const std::string& name, const std::string& text) { parser_.parse(write(name, text), nullptr); }
  std::wstring write(const std::string& name, const std::string& text) {
    folder_.write(name, text);
    return folder_.wfile(name);
  }
  // A skin description around `body`.
  static std::string skin(const std::string& body) {
    return "<skindefinition version='1.0'>" + body + "</skindefinition>";
  }
};

TEST_F(SkinSaxParserTest, EveryElementGivesItsEventsInDocumentOrder) {
  const std::vector<std::string> expected = skintest::writeEveryElementFixture(folder_);
  parser_.parse(folder_.wfile("main.xml"), nullptr);
  EXPECT_EQ(events_.lines, expected);
}

// Element names match in any case and under a prefix, so CONTAINER and x:component give normal
// events. Attribute names must be exact: Id is passed over, which leaves the container without an
// id at no cost, while x:id does not count as id and makes that component a recoverable error.
// Look attributes are delivered with the name in lower case and the value untouched, as in
// textcolor=A,B.
TEST_F(SkinSaxParserTest, ElementNamesMatchWithoutCaseAttributeNamesOnlyExactly) {
  parseText("case.xml",
            "<SkinDefinition version='1.0'>"
            "<CONTAINER Id='Wrong'><Component id='Right'><LOOK TextColor='A,B'/></Component></CONTAINER>"
            "<x:component xmlns:x='urn:x' id='prefixed'/>"
            "<component xmlns:x='urn:x' x:id='namespaced'/>"
            "<static type='text' userdefname='ignored'/>"
            "</SkinDefinition>");
  EXPECT_THAT(events_.lines,
              ElementsAre("container", "component right", "preprocess textcolor=A,B", "look textcolor=A,B",
                          "/component", "/container", "component prefixed", "/component",
                          "error Recoverable case.xml:1", "/component", "static text", "/static"));
}

// The version is read as a number from the front of the attribute, so a leading space, more zeros
// or a trailing word do no harm. There is no tolerance around one: 1.01 and 0.99999 both fail. A
// failure costs one error, and the component after it is still delivered.
TEST_F(SkinSaxParserTest, VersionMustReadAsExactlyOneAndAWrongOneIsRecoverable) {
  struct Case {
    const char* attribute;
    bool passes;
  };
  const Case cases[] = {
      {" version='1'", true},    {" version='1.0'", true},
      {" version='1.00'", true}, {" version='1.0 word'", true},
      {" version=' 1.0'", true}, {" version='1.01'", false},
      {" version='2'", false},   {" version=''", false},
      {" version='one'", false}, {"", false},
      {" Version='1.0'", false}, {" version='0.99999'", false},
  };
  for (const Case& c : cases) {
    events_.lines.clear();
    parseText("version.xml",
              std::string("<skindefinition") + c.attribute + "><component id='after'/></skindefinition>");
    std::vector<std::string> expected;
    if (!c.passes) {
      expected.push_back("error Recoverable version.xml:1");
    }
    expected.push_back("component after");
    expected.push_back("/component");
    EXPECT_THAT(events_.lines, ElementsAreArray(expected)) << c.attribute;
  }
}

// A missing required attribute suppresses the start event but not what follows: children and end
// events still arrive. The empty subwindow ends with two lines, /subwindow and /component, because
// a sub-window is reported as a component as well.
TEST_F(SkinSaxParserTest, MissingRequiredAttributeIsReportedAndTheContentStillDelivered) {
  struct Case {
    const char* element;
    const char* message;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"<component><look a='1'/><layout b='2'/></component>",
       "Could not retrieve component ID from component tag in XML.",
       {"error", "preprocess a=1", "look a=1", "layout b=2", "/component"}},
      {"<static><look a='1'/></static>",
       "Could not retrieve static ID from static tag in XML.",
       {"error", "preprocess a=1", "look a=1", "/static"}},
      {"<subwindow/>",
       "Could not retrieve subwindow ID from subwindow tag in XML.",
       {"error", "/subwindow", "/component"}},
      {"<viewcontainer id='v'/>",
       "Could not retrieve ViewContainer view from ViewContainer tag in XML.",
       {"error", "/viewcontainer"}},
      {"<viewcontainer view='v'/>",
       "Could not retrieve ViewContainer ID from ViewContainer tag in XML.",
       {"error", "/viewcontainer"}},
      {"<properties><property name='n' value='v'/></properties>",
       "Could not retrieve alias from properties tag in XML.",
       {"error", "property n=v", "/properties"}},
      {"<property value='v'/>", "Could not retrieve name from property tag in XML.", {"error"}},
      {"<property name='n'/>", "Could not retrieve value from property tag in XML.", {"error"}},
      {"<include File='x.xml'/>", "Could not retrieve filename from include tag in XML.", {"error"}},
      {"<predef type='t' comment='c'/>", "Could not retrieve component name from def tag in XML.", {"error"}},
      {"<predef name='n' comment='c'/>", "Could not retrieve component type from def tag in XML.", {"error"}},
      {"<predef name='n' type='t'/>", "Could not retrieve comment from def tag in XML.", {"error"}},
  };
  for (const Case& c : cases) {
    VRQTest::ScopedCapture capture("ERROR");
    events_.lines.clear();
    parseText("required.xml", skin(std::string(c.element) + "<component id='next'/>"));
    std::vector<std::string> expected = c.events;
    // The table holds a bare "error" as first event; the full line replaces it here and is the
    // same for each case, as the text has no line breaks.
    expected[0] = "error Recoverable required.xml:1";
    expected.push_back("component next");
    expected.push_back("/component");
    EXPECT_THAT(events_.lines, ElementsAreArray(expected)) << c.element;
    EXPECT_TRUE(capture.logger().contains(std::string("Throwing ParseException() : ") + c.message)) << c.element;
  }
}

// Properties lose the case of name and value, so TextFont and Arial become textfont=arial. Look
// and layout lose it in the name alone. The prefix "property" does not match a properties line,
// and "look" leaves out the preprocess lines.
TEST_F(SkinSaxParserTest, ValuesKeepOrLoseTheirCaseAsTheGrammarSays) {
  events_.parser = nullptr;  // the include is only reported
  parseText("values.xml", skin("<properties alias='Fonts'><property name='TextFont' value='Arial'/></properties>"
                               "<include file='Sub/Inc.XML'/>"
                               "<component id='C'><look Text='IDS_UPPER'/><layout Weightx='A'/></component>"));
  EXPECT_THAT(events_.linesStartingWith("property"), ElementsAre("property textfont=arial"));
  EXPECT_THAT(events_.linesStartingWith("include"), ElementsAre("include Sub/Inc.XML"));
  EXPECT_THAT(events_.linesStartingWith("look"), ElementsAre("look text=IDS_UPPER"));
  EXPECT_THAT(events_.linesStartingWith("layout"), ElementsAre("layout weightx=A"));
}

TEST_F(SkinSaxParserTest, ErrorsInNestedIncludesCarryTheFileBeingRead) {
  folder_.write("inner.xml", "<skindefinition version='1.0'>\n\n<component/>\n</skindefinition>");
  folder_.write("middle.xml",
                "<skindefinition version='1.0'>\n<include file='inner.xml'/>\n<static/>\n</skindefinition>");
  parseText("outer.xml",
            "<skindefinition version='1.0'>\n<include file='middle.xml'/>\n\n\n<component/>\n</skindefinition>");
  EXPECT_THAT(
      events_.linesStartingWith("error"),
      ElementsAre("error Recoverable inner.xml:3", "error Recoverable middle.xml:3", "error Recoverable outer.xml:5"));
  ASSERT_EQ(events_.errorLocations.size(), 3u);
  EXPECT_TRUE(events_.errorLocations[0].valid);
  EXPECT_EQ(events_.errorLocations[0].fileName, folder_.wfile("inner.xml"));
  EXPECT_GT(events_.errorLocations[0].column, 0);
}

TEST_F(SkinSaxParserTest, AFileTheReaderCannotReadIsAFatalErrorThatEndsEveryFile) {
  struct Case {
    const char* name;
    const char* text;  // null: the file is not there
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"absent.xml", nullptr, {"error Fatal absent.xml:0"}},
      {"unclosed.xml",
       "<skindefinition version='1.0'>\n<container id='a'>\n<component id='b'/>\n</skindefinition>",
       {"container a", "component b", "/component", "error Fatal unclosed.xml:4"}},
      {"empty.xml", "", {"error Fatal empty.xml:0"}},
  };
  for (const Case& c : cases) {
    events_.lines.clear();
    if (c.text != nullptr) {
      folder_.write(c.name, c.text);
    }
    EXPECT_THROW(parser_.parse(folder_.wfile(c.name), nullptr), FatalParseException) << c.name;
    EXPECT_THAT(events_.lines, ElementsAreArray(c.events)) << c.name;
  }
  // A broken include ends the file that includes it too.
  events_.lines.clear();
  folder_.write("broken.xml", "<skindefinition version='1.0'><container>");
  // The exception passes through the reading of includer.xml without adding a second error line.
  EXPECT_THROW(parseText("includer.xml", skin("<include file='broken.xml'/><component id='never'/>")),
               FatalParseException);
  EXPECT_THAT(events_.lines, ElementsAre("include broken.xml", "container", "error Fatal broken.xml:1"));
  // The parser reads the next file as if nothing had happened.
  events_.lines.clear();
  parseText("fine.xml", skin("<component id='ok'/>"));
  EXPECT_THAT(events_.lines, ElementsAre("component ok", "/component"));
}

TEST_F(SkinSaxParserTest, DescriptionThatLeadsBackToItselfIsRefusedInsteadOfReadAgain) {
  folder_.write("a.xml", skin("<container id='a'><include file='b.xml'/></container>"));
  folder_.write("b.xml", skin("<container id='b'>\n<include file='./a.xml'/></container>"));
  EXPECT_THROW(parser_.parse(folder_.wfile("a.xml"), nullptr), FatalParseException);
  EXPECT_THAT(events_.lines,
              ElementsAre("container a", "include b.xml", "container b", "include ./a.xml", "error Fatal b.xml:2"));

  // A sub-window whose description holds itself.
  events_.lines.clear();
  // The id of a sub-window leads to the description to read, so pane.xml asks for itself.
  // window.xml is a different file, hence the pane is entered once before the second request is
  // refused.
  folder_.write("pane.xml", skin("<subwindow id='pane'/>"));
  EXPECT_THROW(parseText("window.xml", skin("<subwindow id='pane'/>")), FatalParseException);
  EXPECT_THAT(events_.lines, ElementsAre("component pane", "subwindow pane", "component pane", "subwindow pane",
                                         "error Fatal pane.xml:1"));

  // The same file twice side by side is no cycle.
  events_.lines.clear();
  folder_.write("leaf.xml", skin("<component id='leaf'/>"));
  parseText("twice.xml", skin("<include file='leaf.xml'/><include file='leaf.xml'/>"));
  EXPECT_EQ(events_.linesStartingWith("component leaf").size(), 2u);
  EXPECT_TRUE(events_.linesStartingWith("error").empty());
}

// The before hook runs ahead of the recording, so a line that throws is missing from the result
// and an error stands in its place. A throw from a look or layout property loses that property:
// first is dropped, second still comes. A throw from a component's start loses that event, yet its
// look and its end are delivered.
TEST_F(SkinSaxParserTest, SkinningErrorsOfTheReceiverCostOneElementOrOneProperty) {
  events_.before = [](const std::string& line) {
    if (line == "look first=1" || line == "layout bad=1" || line == "component rejected") {
      throw SkinningException();
    }
  };
  parseText("receiver.xml", skin("<component id='c'><look first='1' second='2'/><layout bad='1' good='2'/></component>"
                                 "<component id='rejected'><look third='3'/></component>"));
  EXPECT_THAT(events_.lines, ElementsAre("component c", "preprocess first=1", "error Recoverable receiver.xml:1",
                                         "preprocess second=2", "look second=2", "error Recoverable receiver.xml:1",
                                         "layout good=2", "/component", "error Recoverable receiver.xml:1",
                                         "preprocess third=3", "look third=3", "/component"));
}

// The look event carries the value as preprocessing leaves it: 1 arrives as 1!. A failure here
// costs more than one in the look event itself: after b fails, c is not even preprocessed.
TEST_F(SkinSaxParserTest, PreprocessingRewritesTheValueAndItsFailureEndsTheLookElement) {
  events_.rewriteSuffix = L"!";
  events_.before = [](const std::string& line) {
    if (line == "preprocess b=2") {
      throw SkinningException();
    }
  };
  parseText("pre.xml", skin("<component id='c'><look a='1' b='2' c='3'/></component>"));
  EXPECT_THAT(events_.lines,
              ElementsAre("component c", "preprocess a=1", "look a=1!", "error Recoverable pre.xml:1", "/component"));
}

// An exception that is no SkinningException leaves both the nested and the outer parse unchanged,
// and no error line is made of it.
TEST_F(SkinSaxParserTest, OtherExceptionsOfTheReceiverEndTheReading) {
  folder_.write("inner.xml", skin("<component id='boom'/>"));
  events_.before = [](const std::string& line) {
    if (line == "component boom") {
      throw std::runtime_error("receiver failed");
    }
  };
  EXPECT_THROW(parseText("outer.xml", skin("<include file='inner.xml'/><component id='never'/>")), std::runtime_error);
  EXPECT_THAT(events_.lines, ElementsAre("include inner.xml"));
}

TEST_F(SkinSaxParserTest, WithoutHandlersEventsAreDroppedWithALine) {
  SkinSaxParser bare;
  VRQTest::ScopedCapture capture("ERROR");
  const std::wstring path =
      write("bare.xml", skin("<predef name='n' type='t' comment='c'/><component id='x'><look a='1'/></component>"));
  bare.parse(path, nullptr);
  EXPECT_FALSE(capture.logger().linesWith("fireComponentDefined is called with null ParserEventHandler").empty());
  EXPECT_FALSE(capture.logger().linesWith("fireLookProperties is called with null ParserEventHandler").empty());
  EXPECT_FALSE(capture.logger().linesWith("fireComponentEnd is called with null ParserEventHandler").empty());
  // The messages for missing predef attributes contain "def tag"; their absence shows that the
  // element was read properly and just its delivery was dropped.
  EXPECT_TRUE(capture.logger().linesWith("def tag").empty());

  capture.logger().clear();
  bare.setEventHandler(nullptr);
  EXPECT_FALSE(capture.logger().linesWith("eventHandler!=NULL").empty());
}

TEST_F(SkinSaxParserTest, DomDocumentIsRefusedBeforeAnythingIsRead) {
  VRQTest::ScopedCapture capture("ERROR");
  // This is no document, so the parser may test the pointer for null but must not call through it.
  int notADocument = 0;
  EXPECT_THROW(
      parser_.parse(write("dom.xml", skin("<component id='x'/>")), reinterpret_cast<IXMLDOMDocument*>(&notADocument)),
      VRQ::Skin::ParseException);
  EXPECT_TRUE(events_.lines.empty());
  EXPECT_TRUE(capture.logger().contains("SkinSaxParser does not handle DOM documents."));
}

TEST_F(SkinSaxParserTest, ReaderThatCannotBeCreatedIsOneRecoverableError) {
  ASSERT_EQ(CoRevokeClassCreator(CLSID_SAXXMLReader30), S_OK);
  parseText("noreader.xml", skin("<component id='x'/>"));
  // Later tests that parse need the reader, so the creator has to be back before this one ends.
  CoRegisterClassCreator(CLSID_SAXXMLReader30, &CreateSAXXMLReader);
  EXPECT_THAT(events_.lines, ElementsAre("error Recoverable noreader.xml:0"));
}

TEST(SaxCallbackObjects, AnswerOnlyTheirOwnInterface) {
  auto* content = new VRQ::Skin::SaxContentHandler;
  auto* errors = new VRQ::Skin::SaxErrorHandler;
  // Starts non-null, so the null check below proves that a refused query clears it.
  void* result = reinterpret_cast<void*>(1);
  EXPECT_EQ(content->QueryInterface(IID_ISAXErrorHandler, &result), E_NOINTERFACE);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(errors->QueryInterface(IID_ISAXContentHandler, &result), E_NOINTERFACE);
  EXPECT_EQ(content->QueryInterface(IID_ISAXContentHandler, nullptr), E_POINTER);
  ASSERT_EQ(errors->QueryInterface(IID_IUnknown, &result), S_OK);
  EXPECT_EQ(result, static_cast<ISAXErrorHandler*>(errors));
  // Two references are held here, one from new and one from the successful query. The refused
  // queries added none to content, so its first release brings it to zero.
  EXPECT_EQ(errors->Release(), 1u);
  EXPECT_EQ(errors->Release(), 0u);
  EXPECT_EQ(content->Release(), 0u);
}

}  // namespace
