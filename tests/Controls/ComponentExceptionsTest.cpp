#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Skin/SkinningException.h"
#include "Controls/ComponentExceptions.h"
#include "support/CaptureLogger.h"

namespace {

using namespace VRQ::UI;
using VRQ::VRQException;
using VRQ::Skin::SkinningException;

// Which of the family's bases catch each exception.
struct Case {
  const char* name;
  std::function<void()> raise;
  bool skinning;     // caught as Skin::SkinningException
  bool component;    // caught as UI::ComponentException
  bool asStatic;     // caught as UI::CreateSkinStaticException
  bool asContainer;  // caught as UI::CreateSkinContainerException
};

template <class E>
std::function<void()> raise(const char* message) {
  return [message] { throw E(message); };
}

const Case kCases[] = {
    {"InvalidPropertyNameException", raise<InvalidPropertyNameException>("Invalid property."), true, false, false,
     false},
    {"InvalidPropertyValueException", raise<InvalidPropertyValueException>("Unable to parse property value"), true,
     false, false, false},
    {"InvalidBoundsException", raise<InvalidBoundsException>("Invalid SkinStatic bounds."), true, false, false, false},
    {"NotAContainerException", raise<NotAContainerException>("Only containers implement setLayoutProperty."), true,
     false, false, false},
    {"NotAChildException", raise<NotAChildException>("Component with childId is not a child"), true, false, false,
     false},
    {"InvalidStaticTypeException", raise<InvalidStaticTypeException>("Could not parse static-type"), true, false, false,
     false},
    {"InvalidIDException", raise<InvalidIDException>("Invalid control ID"), false, false, false, false},
    {"CreateSkinFrameWndException", raise<CreateSkinFrameWndException>("Error creating frame window."), false, false,
     false, false},
    {"CreateSkinDialogException", raise<CreateSkinDialogException>("Error creating dialog."), false, false, false,
     false},
    {"CreateSkinDockClientException", raise<CreateSkinDockClientException>("Error creating SkinDockClient window."),
     false, false, false, false},
    {"ComponentException", raise<ComponentException>(""), false, true, false, false},
    {"CreateSkinStaticException", raise<CreateSkinStaticException>("Error creating SkinStatic."), false, true, true,
     false},
    {"CreateSkinSplitterException", raise<CreateSkinSplitterException>(""), false, true, true, false},
    {"CreateSkinContainerException", raise<CreateSkinContainerException>("Unable to create skincontainer"), false, true,
     false, true},
    {"CreateSkinCollapsibleException", raise<CreateSkinCollapsibleException>("Error creating SkinCollapsible"), false,
     true, false, true},
    {"CreateSkinButtonException", raise<CreateSkinButtonException>("Error creating SkinButton."), false, true, false,
     false},
    {"CreateSkinAnimException", raise<CreateSkinAnimException>("Error creating SkinAnim."), false, true, false, false},
    {"CreateSkinFileImageException", raise<CreateSkinFileImageException>("Error creating SkinFileImage."), false, true,
     false, false},
    {"CreateSkinGroupBoxException", raise<CreateSkinGroupBoxException>("Error creating SkinGroupBox."), false, true,
     false, false},
    {"CreateSkinComboBoxException", raise<CreateSkinComboBoxException>("Error creating SkinComboBox."), false, true,
     false, false},
    {"CreateSkinDynamicTaskListException", raise<CreateSkinDynamicTaskListException>("Error creating dynamicTaskList."),
     false, true, false, false},
    {"CreateSkinDynamicMenuException", raise<CreateSkinDynamicMenuException>("Error creating SkinDynamicMenu."), false,
     true, false, false},
    {"CreateSkinListBoxException", raise<CreateSkinListBoxException>("Error creating SkinListBox."), false, true, false,
     false},
    {"CreateSkinEditException", raise<CreateSkinEditException>("Error creating SkinEdit."), false, true, false, false},
    {"CreateSkinPropertySetException", raise<CreateSkinPropertySetException>("Error creating SkinPropertySet."), false,
     true, false, false},
    {"CreateSkinCheckboxException", raise<CreateSkinCheckboxException>("Error creating SkinCheckbox."), false, true,
     false, false},
    {"InvalidURLPathException", raise<InvalidURLPathException>("Invalid url"), false, true, false, false},
    {"StateOutOfBoundsException", raise<StateOutOfBoundsException>("State out of bounds"), false, true, false, false},
};

template <class E>
bool caughtAs(const std::function<void()>& raise) {
  try {
    raise();
  } catch (const E&) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}

}  // namespace

TEST(ComponentExceptions, EachIsCaughtByItsBasesOnly) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(caughtAs<VRQException>(c.raise));
    EXPECT_TRUE(caughtAs<std::exception>(c.raise));
    EXPECT_EQ(caughtAs<SkinningException>(c.raise), c.skinning);
    EXPECT_EQ(caughtAs<ComponentException>(c.raise), c.component);
    EXPECT_EQ(caughtAs<CreateSkinStaticException>(c.raise), c.asStatic);
    EXPECT_EQ(caughtAs<CreateSkinContainerException>(c.raise), c.asContainer);
    // Nothing of the family is a fatal skinning error.
    EXPECT_FALSE(caughtAs<VRQ::Skin::FatalSkinningException>(c.raise));
  }
}

TEST(ComponentExceptions, KeepTheirClassNameAndMessage) {
  for (const Case& c : kCases) {
    try {
      c.raise();
      ADD_FAILURE() << c.name << " did not throw";
    } catch (const VRQException& e) {
      EXPECT_STREQ(e.typeName(), c.name);
      // A copy keeps both texts.
      const VRQException copy(e);
      EXPECT_STREQ(copy.typeName(), c.name);
      EXPECT_STREQ(copy.what(), e.what());
    }
  }
  try {
    throw InvalidPropertyValueException("Unable to parse property value");
  } catch (const VRQException& e) {
    EXPECT_STREQ(e.what(), "Unable to parse property value");
  }
}

TEST(ComponentExceptions, ThrowingWritesTheErrorLineFirst) {
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_THROW(VRQ_THROW(VRQ::UI::InvalidBoundsException("Invalid SkinStatic bounds.")),
               VRQ::UI::InvalidBoundsException);
  auto lines = capture.logger().linesWith("Throwing ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("InvalidBoundsException(\"Invalid SkinStatic bounds.\") : "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("  OS ERROR: "), std::string::npos);
  EXPECT_NE(lines[0].find(" errno: "), std::string::npos);
}
