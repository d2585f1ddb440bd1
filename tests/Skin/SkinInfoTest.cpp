/*
 * Covers the state kept while one skin description is parsed: the stack of open component ids, the
 * pre-defined names, a few flags and the stack of open property sets. Ids are pushed when an
 * element opens and removed when it closes, so the top is the current component and the one below
 * it the parent. Asking too much of the stack both logs a report and throws a
 * SkinDescriptionException, and the tests check the two together.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Skin/SkinInfo.h"
#include "Skin/SkinningException.h"
#include "support/CaptureLogger.h"

using VRQ::Skin::SkinDescriptionException;
using VRQ::Skin::SkinInfo;
using VRQ::Skin::SkinningException;
using VRQTest::ScopedCapture;

TEST(SkinInfo, StartsWithNoComponentsAndNothingOpen) {
  SkinInfo info;
  EXPECT_EQ(info.topLevelWndId_, 0);
  EXPECT_FALSE(info.parseErrorOccurred_);
  EXPECT_TRUE(info.isParsingFirstElement());
  EXPECT_FALSE(info.isMainContainerCreated());
  EXPECT_EQ(info.getCurrentElementViewContainerId(), L"");
  EXPECT_FALSE(info.componentWasPreDefined(L"okbutton"));
  EXPECT_TRUE(info.propertySetStack_.empty());
  // Both belong to the recoverable family, so the parser reads on.
  EXPECT_THROW(info.getCurrentComponentId(), SkinningException);
  EXPECT_THROW(info.getCurrentParentId(), SkinningException);
}

TEST(SkinInfo, ParentIsTheIdBelowTheTopAndTheStackStaysAsItWas) {
  ScopedCapture capture("ERROR");
  SkinInfo info;
  info.setCurrentComponentId(100);
  info.setCurrentComponentId(5001);
  EXPECT_EQ(info.getCurrentComponentId(), 5001);
  EXPECT_EQ(info.getCurrentParentId(), 100);
  // Asked twice on purpose: with 100 and 5001 on the stack, a first call that left the top removed
  // would make the second one fail or answer differently.
  EXPECT_EQ(info.getCurrentParentId(), 100);
  EXPECT_EQ(info.getCurrentComponentId(), 5001);

  info.removeCurrentComponentId();
  EXPECT_EQ(info.getCurrentComponentId(), 100);
  // Only 100 is left now, with nothing below it, so the request for a parent must throw. A catch
  // block is used because the message and the type name are checked as well as the type.
  try {
    info.getCurrentParentId();
    FAIL() << "the window's own id has no parent";
  } catch (const SkinDescriptionException& e) {
    EXPECT_STREQ(e.what(), "Component has no specified parent.");
    EXPECT_STREQ(e.typeName(), "SkinDescriptionException");
  }
  EXPECT_TRUE(capture.logger().contains(
      "Throwing SkinDescriptionException(\"Component has no specified parent.\") :  componentID: 100"));
  // The failed request must not disturb the stack either: 100 is still on top.
  EXPECT_EQ(info.getCurrentComponentId(), 100);
  info.removeCurrentComponentId();
  EXPECT_THROW(info.getCurrentComponentId(), SkinDescriptionException);
}

TEST(SkinInfo, EmptyStackFailuresReportAndThrow) {
  struct Case {
    const char* operation;
    std::function<void(SkinInfo&)> call;
    const char* message;
    const char* report;
  };
  const Case cases[] = {
      {"getCurrentComponentId", [](SkinInfo& i) { i.getCurrentComponentId(); }, "No current component defined",
       "Throwing SkinDescriptionException(\"No current component defined\") : currentComponentIdStack_ is empty"},
      {"removeCurrentComponentId", [](SkinInfo& i) { i.removeCurrentComponentId(); }, "No current component ID found",
       "Throwing SkinDescriptionException(\"No current component ID found\") :  currentComponentIdStack_ is empty"},
      {"getCurrentParentId", [](SkinInfo& i) { i.getCurrentParentId(); }, "Component has no specified parent.",
       "Throwing SkinDescriptionException(\"Component has no specified parent.\") :   OS ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    ScopedCapture capture("ERROR");
    SkinInfo info;
    try {
      c.call(info);
      // FAIL would return from the test and skip the remaining cases; ADD_FAILURE lets the loop go
      // on.
      ADD_FAILURE() << "no throw";
    } catch (const SkinDescriptionException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(capture.logger().contains(c.report));
  }
}

TEST(SkinInfo, PreDefinedNamesCompareExactly) {
  SkinInfo info;
  // Logging a name twice is harmless. The comparison is case sensitive, so names must be brought
  // to one case before they are logged or looked up.
  info.logPreDefinedComponent(L"okbutton");
  info.logPreDefinedComponent(L"okbutton");
  EXPECT_TRUE(info.componentWasPreDefined(L"okbutton"));
  EXPECT_FALSE(info.componentWasPreDefined(L"OKButton"));
  EXPECT_FALSE(info.componentWasPreDefined(L"cancelbutton"));
}

TEST(SkinInfo, FlagsAndViewContainerIdKeepWhatIsSet) {
  SkinInfo info;
  info.setIsParsingFirstElement(false);
  info.setIsMainContainerCreated(true);
  info.setCurrentElementViewContainerId(L"dockarea");
  EXPECT_FALSE(info.isParsingFirstElement());
  EXPECT_TRUE(info.isMainContainerCreated());
  EXPECT_EQ(info.getCurrentElementViewContainerId(), L"dockarea");
  // An empty string is how the id is cleared; it is also the value a new object starts with.
  info.setCurrentElementViewContainerId(L"");
  EXPECT_EQ(info.getCurrentElementViewContainerId(), L"");
}

TEST(SkinInfo, DestroyingLeavesOpenPropertySetsWithTheirOwner) {
  // The sets are locals that outlive the inner scope, and the stack holds bare pointers to them.
  // Reading them after info is gone shows that its destructor did not delete what it never owned.
  SkinInfo::PropertySet fonts{{L"face", L"Tahoma"}};
  SkinInfo::PropertySet colours{{L"text", L"#000000"}};
  {
    SkinInfo info;
    info.propertySetStack_.push_back(&fonts);
    info.propertySetStack_.push_back(&colours);
    EXPECT_EQ(info.propertySetStack_.back(), &colours);
  }
  EXPECT_EQ(fonts.at(L"face"), L"Tahoma");
  EXPECT_EQ(colours.at(L"text"), L"#000000");
}
