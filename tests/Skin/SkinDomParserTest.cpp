#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xml/dom.h>

#include "Skin/ComponentNodePtr.h"
#include "Skin/ParseException.h"
#include "Skin/SkinDomParser.h"
#include "SkinEventRecorder.h"
#include "SkinFixtures.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

using skintest::SkinEventRecorder;
using testing::ElementsAre;
using VRQ::Skin::ComponentNodePtr;
using VRQ::Skin::SkinDomNodePtr;
using VRQ::Skin::SkinDomParser;

namespace {

IXMLDOMDocument* documentOf(const wchar_t* text) {
  IXMLDOMDocument* document = nullptr;
  CreateDOMDocument(IID_IXMLDOMDocument, reinterpret_cast<void**>(&document));
  VARIANT_BOOL ok = VARIANT_FALSE;
  document->loadXML(text, &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  return document;
}

// The first element child of the document's root, with one reference.
IXMLDOMNode* firstElementUnderRoot(IXMLDOMDocument* document) {
  IXMLDOMNode* root = nullptr;
  document->get_documentElement(&root);
  IXMLDOMNode* child = nullptr;
  root->get_firstChild(&child);
  root->Release();
  return child;
}

using SkinDomParserTest = skintest::ParserFixture<SkinDomParser>;

TEST_F(SkinDomParserTest, WalkGivesTheSameEventsAsTheStreamingReader) {
  const std::vector<std::string> expected = skintest::writeEveryElementFixture(folder_);
  parser_.parse(folder_.wfile("main.xml"), nullptr);
  EXPECT_EQ(events_.lines, expected);
}

TEST_F(SkinDomParserTest, ReceiverSeesTheNodeOfTheElementBeingHandled) {
  std::vector<std::string> seen;
  events_.before = [&](const std::string& line) {
    const SkinDomNodePtr node = parser_.getCurrentDomNode();
    BSTR name = nullptr;
    if (node.get() != nullptr) {
      node.get()->get_nodeName(&name);
    }
    seen.push_back(line + " @" + skintest::narrow(name == nullptr ? L"-" : name) +
                   (node.isComponentNode() ? " component" : ""));
    SysFreeString(name);
  };
  IXMLDOMDocument* document = documentOf(
      L"<skindefinition version='1.0'><Container id='c'><component id='x'><look a='1'/></component>"
      L"</Container></skindefinition>");
  parser_.parse(L"loaded.xml", document);
  EXPECT_THAT(
      seen, ElementsAre("container c @Container component", "component x @component component", "preprocess a=1 @look",
                        "look a=1 @look", "/component @component component", "/container @Container component"));
  EXPECT_EQ(parser_.getDomDocument().get(), nullptr);
  EXPECT_EQ(parser_.getCurrentDomNode().get(), nullptr);
  EXPECT_EQ(document->Release(), 0u);
}

TEST_F(SkinDomParserTest, UnreadableFileIsAFatalErrorWithTheFileName) {
  folder_.write("broken.xml", "<skindefinition><container>");
  EXPECT_THROW(parser_.parse(folder_.wfile("broken.xml"), nullptr), VRQ::Skin::FatalParseException);
  EXPECT_THAT(events_.lines, ElementsAre("error Fatal broken.xml:0"));
}

TEST(SkinDomNodePtrs, NamesAreComparedLowerCasedAgainstTheGivenName) {
  IXMLDOMDocument* document = documentOf(L"<skin><Container/><look/></skin>");
  IXMLDOMNode* container = firstElementUnderRoot(document);
  struct Case {
    const wchar_t* name;
    bool matches;
  };
  for (const Case& c : {Case{L"container", true}, Case{L"Container", false}, Case{L"contain", false}}) {
    EXPECT_EQ(SkinDomNodePtr::nodeHasName(container, c.name), c.matches);
  }
  EXPECT_FALSE(SkinDomNodePtr::nodeHasName(nullptr, L"container"));

  const SkinDomNodePtr empty;
  EXPECT_FALSE(empty.isComponentNode());
  const SkinDomNodePtr held(container);
  SkinDomNodePtr copy(held);
  SkinDomNodePtr& alias = copy;
  copy = alias;
  EXPECT_TRUE(copy.isComponentNode());
  EXPECT_EQ(container->AddRef(), 4u);
  container->Release();
  container->Release();
  document->Release();
}

TEST(SkinDomNodePtrs, ComponentReferenceOnAnotherElementIsAnAssertionAndKeepsTheNode) {
  IXMLDOMDocument* document = documentOf(L"<skin><look/></skin>");
  IXMLDOMNode* look = firstElementUnderRoot(document);
  VRQTest::ScopedCapture capture("ERROR");
  const ComponentNodePtr component{SkinDomNodePtr(look)};
  EXPECT_TRUE(capture.logger().contains("isComponentNode()"));
  EXPECT_EQ(component.get(), look);
  capture.logger().clear();
  const ComponentNodePtr none{SkinDomNodePtr()};
  EXPECT_TRUE(capture.logger().lines().empty());
  look->Release();
  document->Release();
}

}  // namespace
