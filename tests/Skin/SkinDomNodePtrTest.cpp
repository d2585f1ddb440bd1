#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xml/dom.h>

#include "Skin/ComponentNodePtr.h"
#include "support/CaptureLogger.h"

using VRQ::Skin::ComponentNodePtr;
using VRQ::Skin::SkinDomNodePtr;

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
