/*
 * Runs the skin manager on small descriptions and compares the calls it makes on fake windows and
 * controls, in order, with an expected log. A test first registers its controls, then writes the
 * files, and only then starts the skinning, since ids, controls and files are all looked up during
 * the run. Creation, parenting, looks and layouts are logged as elements are met, while the done
 * calls follow after the whole tree is built. Other tests follow what happens to faulty input,
 * which is either reported and passed over or ends the run with an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SkinManagerFixture.h"
#include "Skin/SkinningException.h"
#include "Skin/ComponentExceptions.h"
#include "support/CaptureLogger.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using VRQ::Skin::InvalidComponentIdException;
using VRQ::Skin::ParseErrorType;

namespace skintest {
namespace {

class SkinManagerBuildTest : public SkinManagerFixture {};

TEST_F(SkinManagerBuildTest, AnAnonymousRootContainerIsTheMainContainer) {
  control(6001, "ok");
  // The id OK finds the pre-definition ok, because ids are lowered before they are compared. A
  // layout goes to the parent with the child named, so the location of ok is logged on main, and
  // that of the root container on the window.
  describe("main.xml",
           "<predef name='ok' type='button' comment=''/>"
           "<container><look bgcolor='1,2,3'/><layout size='10,20'/>"
           "<component id='OK'><look text='Hi'/><layout location='1,2'/></component>"
           "</container>");
  skin();
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "look main: bgcolor=1,2,3",
                                "layout window: size=10,20 for main", "setParent ok under main", "look ok: text=Hi",
                                "layout main: location=1,2 for ok", "done ok", "done main", "done window"));
  EXPECT_THAT(listener_.errors, IsEmpty());
}

TEST_F(SkinManagerBuildTest, EachRunFindsTheControlsOfItsOwnWindow) {
  control(6001, "ok");
  describe("main.xml",
           "<predef name='ok' type='button' comment=''/>"
           "<container><component id='OK'><look text='Hi'/><look tip='T'/></component></container>");
  skin();
  // Another window whose control has the same id: the first run's controls are not its own.
  FakeTopLevelWindow other(log_);
  // This window's control has the id 6001 but is called other, so a line that names ok in the
  // second log would betray a control held over from the first run. Two look values are given so
  // that more than one lookup is covered.
  other.addControl(6001, "other");
  log_.clear();
  manager_.skinWindow(&other, kWindowId);
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent other under main", "look other: text=Hi",
                                "look other: tip=T", "done other", "done main", "done window"));
}

TEST_F(SkinManagerBuildTest, LooksBeforeTheFirstContainerGoToTheWindow) {
  // Inside toplevelwindow the outermost container is not the main one, as it is for a bare root
  // container: main is made first and the container becomes its child. Generated names share one
  // counter, hence container1 and then static2. Here main gets no done call of its own.
  describe("main.xml",
           "<toplevelwindow><look title='T'/><layout minsize='5,5'/>"
           "<container><look bgcolor='1,1,1'/><static type='text'><look text='x'/></static></container>"
           "</toplevelwindow>");
  skin();
  EXPECT_THAT(log_, ElementsAre("look window: title=T", "layout window: minsize=5,5 for itself",
                                "createMainContainer -> main", "createContainer -> container1",
                                "setParent container1 under main", "look container1: bgcolor=1,1,1",
                                "createStatic text -> static2", "setParent static2 under container1",
                                "look static2: text=x", "done static2", "done container1", "done window"));
}

TEST_F(SkinManagerBuildTest, AnEmptyTopLevelWindowStillGetsItsMainContainer) {
  // With no container to trigger it, the main container can only be made after the look has been
  // applied, so the title comes first in the log.
  describe("main.xml", "<toplevelwindow><look title='T'/></toplevelwindow>");
  skin();
  EXPECT_THAT(log_, ElementsAre("look window: title=T", "createMainContainer -> main", "done window"));
}

TEST_F(SkinManagerBuildTest, AWindowWithoutAComponentFaceIsBuiltAndTheGapsLogged) {
  // The bare window offers no component interface. That costs it the title and the done calls, but
  // the containers and statics are built as usual.
  BareTopLevelWindow bare(log_);
  describe("main.xml", "<toplevelwindow><look title='T'/><container><static type='line'/></container></toplevelwindow>");
  VRQTest::ScopedCapture capture;
  manager_.skinWindow(&bare, kWindowId);
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "createContainer -> container1",
                                "setParent container1 under main", "createStatic line -> static2",
                                "setParent static2 under container1"));
  EXPECT_TRUE(capture.logger().contains("The property title is not set because of impossible dynamic_cast call"));
  EXPECT_TRUE(capture.logger().contains("Error during dynamic_cast calling, unable to doneSkinning is called"));
}

TEST_F(SkinManagerBuildTest, PropertySetsAreAppliedInNameOrder) {
  control(6001, "ok");
  // The set lists b before a, yet a=2 is applied ahead of b=1, so a description can't rely on the
  // order in which it writes the properties of a set. The text written before the propertyset
  // attribute is applied before both.
  describe("main.xml",
           "<predef name='ok' type='button' comment=''/>"
           "<properties alias='pair'><property name='b' value='1'/><property name='a' value='2'/></properties>"
           "<container><component id='ok'><look text='first' propertyset='pair'/></component></container>");
  skin();
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent ok under main", "look ok: text=first",
                                "look ok: a=2", "look ok: b=1", "done ok", "done main", "done window"));
}

TEST_F(SkinManagerBuildTest, AComponentWithoutPreDefinitionIsReportedAndPlaced) {
  control(6001, "ok");
  // A missing predef is only reported. The control is still found through its registered id, so it
  // is parented and finished like the others.
  describe("main.xml", "<container><component id='ok'/></container>");
  VRQTest::ScopedCapture capture;
  skin();
  EXPECT_TRUE(capture.logger().contains(
      "Assertion failed: \"skinInfo_->componentWasPreDefined(idName)\" : Component ok does not have a "
      "pre-definition tag."));
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent ok under main", "done ok", "done main",
                                "done window"));
}

TEST_F(SkinManagerBuildTest, AnUnknownComponentEndsTheSkinningAndLeavesNoRecording) {
  // The name has a predef but no registered id, and without an id there is no control to place, so
  // the run stops. The main container was made before the component was reached and stays in the
  // log.
  describe("main.xml", "<predef name='ghost' type='button' comment=''/><container><component id='ghost'/></container>");
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(skin(), InvalidComponentIdException);
  EXPECT_TRUE(capture.logger().contains(
      "Throwing InvalidComponentIdException() : Invalid component ID, component name: ghost"));
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main"));

  // The description is read again once the name is known.
  log_.clear();
  // The name is now registered, and the second window gets its own control 6002 because controls
  // are looked up in the window being skinned. The window id is the same as before: had the broken
  // run been kept for it, ghost would be missing from this log.
  control(6002, "ghost");
  FakeTopLevelWindow second(log_);
  second.addControl(6002, "ghost");
  manager_.skinWindow(&second, kWindowId);
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent ghost under main", "done ghost",
                                "done main", "done window"));
}

TEST_F(SkinManagerBuildTest, IncludesAndSubWindowsAreReadInLine) {
  control(6001, "ok");
  control(6002, "pane");
  control(6003, "inner");
  // The description of a sub-window is found through its control id, here 6002, while an include
  // names its file directly.
  listener_.files[6002] = L"pane.xml";
  describe("part.xml", "<container><static type='text'/></container>");
  describe("pane.xml", "<predef name='inner' type='t' comment=''/><component id='inner'><look text='in'/></component>");
  describe("main.xml",
           "<predef name='ok' type='t' comment=''/><predef name='pane' type='t' comment=''/>"
           "<container><component id='ok'/><include file='part.xml'/><subwindow id='pane'/></container>");
  skin();
  // The component ok closes before the include is even read, yet its done call comes after the
  // last look. Done calls run from children to parents and keep the order of creation among
  // siblings: ok, then static2 and container1, then inner and pane, then main.
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent ok under main", "createContainer -> container1",
                                "setParent container1 under main", "createStatic text -> static2",
                                "setParent static2 under container1", "setParent pane under main",
                                "setParent inner under pane", "look inner: text=in", "done ok", "done static2",
                                "done container1", "done inner", "done pane", "done main", "done window"));
  EXPECT_THAT(listener_.errors, IsEmpty());
}

TEST_F(SkinManagerBuildTest, ASubWindowWithoutDescriptionIsStillPlaced) {
  // No file is registered for 6002, so there is nothing to read inside the pane. The gap is
  // logged, and the control itself is still parented and finished.
  control(6002, "pane");
  describe("main.xml", "<predef name='pane' type='t' comment=''/><container><subwindow id='pane'/></container>");
  VRQTest::ScopedCapture capture;
  skin();
  EXPECT_TRUE(capture.logger().contains("Error during retriving the skin file name for subWindowId=6002, idName=pane"));
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent pane under main", "done pane", "done main",
                                "done window"));
}

TEST_F(SkinManagerBuildTest, RefusedViewContainersAreRecoverableErrors) {
  control(6001, "ok");
  // The fixture allows the views calldock and phoneview. The second container is refused because
  // the id dock is taken, although its view is allowed; the third because chatroom is not in the
  // list. The look inside the second is still logged under dock.
  describe("main.xml",
           "<predef name='ok' type='t' comment=''/>"
           "<toplevelwindow>"
           "<viewcontainer id='dock' view='CallDock'><look bgcolor='1,1,1'/><layout size='1,1'/></viewcontainer>"
           "<viewcontainer id='dock' view='phoneview'><look bgcolor='2,2,2'/></viewcontainer>"
           "<viewcontainer id='other' view='chatroom'/>"
           "<container><component id='ok'/></container>"
           "</toplevelwindow>");
  VRQTest::ScopedCapture capture;
  skin();
  EXPECT_THAT(log_, ElementsAre("viewcontainer dock: calldock", "viewcontainer dock look: bgcolor=1,1,1",
                                "viewcontainer dock layout: size=1,1", "viewcontainer dock look: bgcolor=2,2,2",
                                "createMainContainer -> main", "createContainer -> container1",
                                "setParent container1 under main", "setParent ok under container1", "done ok",
                                "done container1", "done window"));
  EXPECT_THAT(listener_.errors, SizeIs(2));
  // Recoverable errors let the parser read on, which is why the container after the refused
  // elements is built in full.
  for (const auto& error : listener_.errors) EXPECT_EQ(ParseErrorType::Recoverable, error.second);
  EXPECT_TRUE(capture.logger().contains(
      "Throwing SkinDescriptionException(\"Duplicate ViewContainer\") : Current view already defines a "
      "ViewContainer named dock"));
  EXPECT_TRUE(capture.logger().contains(
      "Throwing SkinDescriptionException(\"Unsupported ViewContainer\") : View  chatroom is not support in "
      "ViewContainer"));
}

TEST_F(SkinManagerBuildTest, AComponentWithoutIdEndsItsParentEarly) {
  describe("main.xml", "<container><component/></container>");
  // Unlike the refused view containers, this exception leaves the run, so main is created but gets
  // neither children nor a done call.
  EXPECT_THROW(skin(), VRQ::UI::InvalidIDException);
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main"));
}

TEST_F(SkinManagerBuildTest, WindowElementsOfTheSharedDescriptionsAreRefused) {
  // Fonts are loaded without a window to build on, so the container, static and look can only be
  // reported as errors. The properties ahead of them are kept, with the value lowered from Tahoma
  // to tahoma. The file exists only under default, the second of the search paths.
  themeFile("default/fonts.xml",
            "<skindefinition version='1.0'><properties alias='f'><property name='textfont' value='Tahoma'/>"
            "</properties><container><static type='text'/><look text='x'/></container></skindefinition>");
  manager_.loadFonts();
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_FALSE(listener_.errors.empty());
  EXPECT_EQ(L"tahoma", manager_.getPropertySetStr(manager_.getPropertySet(L"f"), L"textfont"));
}

}  // namespace
}  // namespace skintest
