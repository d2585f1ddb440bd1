#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xml/dom.h>

#include <string>

#include "support/ScratchFolder.h"

namespace {

// Holds one reference and gives it back.
template <class T>
class Ref {
 public:
  Ref() = default;
  ~Ref() {
    if (p_ != nullptr) {
      p_->Release();
    }
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  T** out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

std::string take(BSTR text) {
  std::string out;
  for (UINT i = 0; i < SysStringLen(text); ++i) {
    out.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
  }
  SysFreeString(text);
  return out;
}

std::string nameOf(IXMLDOMNode* node) {
  BSTR name = nullptr;
  node->get_nodeName(&name);
  return take(name);
}

// "name(type)" for every child of the node, in order.
std::vector<std::string> children(IXMLDOMNode* node) {
  std::vector<std::string> out;
  IXMLDOMNode* child = nullptr;
  node->get_firstChild(&child);
  while (child != nullptr) {
    DOMNodeType type = NODE_INVALID;
    child->get_nodeType(&type);
    out.push_back(nameOf(child) + "(" + std::to_string(type) + ")");
    IXMLDOMNode* next = nullptr;
    child->get_nextSibling(&next);
    child->Release();
    child = next;
  }
  return out;
}

class DomDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_DOMDocument30, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument,
                               reinterpret_cast<void**>(document_.out())),
              S_OK);
  }
  Ref<IXMLDOMDocument> document_;
  VRQTest::ScratchFolder folder_;
};

TEST_F(DomDocumentTest, WalksElementsTextsAndAttributesOfALoadedText) {
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(document_->loadXML(L"<?xml version='1.0' encoding='ISO-8859-1'?>"
                               L"<Skin xmlns:p='urn:p' Version='1.0' p:id='x'>"
                               L"<p:Component>hi</p:Component><!--c--><![CDATA[d]]>tail</Skin>",
                               &ok),
            S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_EQ(nameOf(document_.get()), "#document");

  Ref<IXMLDOMNode> root;
  ASSERT_EQ(document_->get_documentElement(root.out()), S_OK);
  EXPECT_EQ(nameOf(root.get()), "Skin");
  EXPECT_THAT(children(root.get()),
              testing::ElementsAre("p:Component(1)", "#comment(8)", "#cdata-section(4)", "#text(3)"));
  BSTR text = nullptr;
  root->get_text(&text);
  EXPECT_EQ(take(text), "hidtail");

  Ref<IXMLDOMNode> component;
  root->get_firstChild(component.out());
  BSTR base = nullptr;
  BSTR uri = nullptr;
  component->get_baseName(&base);
  component->get_namespaceURI(&uri);
  EXPECT_EQ(take(base), "Component");
  EXPECT_EQ(take(uri), "urn:p");

  Ref<IXMLDOMNamedNodeMap> attributes;
  ASSERT_EQ(root->get_attributes(attributes.out()), S_OK);
  LONG length = 0;
  attributes->get_length(&length);
  ASSERT_EQ(length, 2);
  Ref<IXMLDOMNode> second;
  attributes->get_item(1, second.out());
  EXPECT_EQ(nameOf(second.get()), "p:id");
  Ref<IXMLDOMNode> version;
  ASSERT_EQ(attributes->getNamedItem(L"Version", version.out()), S_OK);
  version->get_text(&text);
  EXPECT_EQ(take(text), "1.0");
  Ref<IXMLDOMNode> none;
  EXPECT_EQ(attributes->getNamedItem(L"version", none.out()), S_FALSE);
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(version->get_nextSibling(none.out()), S_FALSE);
  EXPECT_EQ(version->get_parentNode(none.out()), S_FALSE);

  Ref<IXMLDOMNamedNodeMap> noAttributes;
  EXPECT_EQ(document_->get_attributes(noAttributes.out()), S_FALSE);
}

TEST_F(DomDocumentTest, FailedLoadLeavesAnEmptyDocument) {
  folder_.write("good.xml", "<a/>");
  folder_.write("bad.xml", "<a><b></a>");
  struct Case {
    std::wstring path;
    bool loads;
  };
  const Case cases[] = {
      {folder_.wfile("good.xml"), true}, {folder_.wfile("bad.xml"), false}, {folder_.wfile("absent.xml"), false}};
  for (const Case& c : cases) {
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_EQ(document_->load(c.path.c_str(), &ok), c.loads ? S_OK : S_FALSE);
    EXPECT_EQ(ok, c.loads ? VARIANT_TRUE : VARIANT_FALSE);
    Ref<IXMLDOMNode> root;
    EXPECT_EQ(document_->get_documentElement(root.out()), c.loads ? S_OK : S_FALSE);
  }
}

TEST_F(DomDocumentTest, NodesOutliveTheDocumentAndItsNextLoad) {
  document_->loadXML(L"<first><child/></first>", nullptr);
  Ref<IXMLDOMNode> child;
  {
    Ref<IXMLDOMNode> root;
    document_->get_documentElement(root.out());
    root->get_firstChild(child.out());
  }
  document_->loadXML(L"<second/>", nullptr);
  Ref<IXMLDOMNode> parent;
  ASSERT_EQ(child->get_parentNode(parent.out()), S_OK);
  EXPECT_EQ(nameOf(parent.get()), "first");
}

TEST_F(DomDocumentTest, LoadsNothingOutsideTheDocument) {
  folder_.write("part.xml", "<leak/>");
  const std::string text = "<!DOCTYPE a [<!ENTITY ext SYSTEM '" + folder_.file("part.xml") + "'>]><a>&ext;</a>";
  const std::wstring wide(text.begin(), text.end());
  document_->loadXML(wide.c_str(), nullptr);
  Ref<IXMLDOMNode> root;
  if (document_->get_documentElement(root.out()) == S_OK) {
    for (const std::string& child : children(root.get())) {
      EXPECT_EQ(child.find("leak"), std::string::npos);
    }
  }
}

}  // namespace
