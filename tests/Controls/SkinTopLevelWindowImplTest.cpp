#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "ContainerTestWindows.h"
#include "Skin/SkinGlobals.h"
#include "Skin/StaticPreview.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinAnim.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinExePathLink.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinGroupBox.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinTopLevelWindowImpl.h"
#include "Controls/SkinUrlImage.h"
#include "Controls/SkinUrlLink.h"
#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"

namespace skintoplevelwindowimpltest {
namespace {

using containertest::boundsOf;
using containertest::ElementIds;
using containertest::FakeComponent;
using containertest::thrownMessage;
using VRQ::Skin::ISkinWindow;
using VRQ::Skin::SkinGlobals;
using VRQ::UI::SkinContainer;
using VRQ::UI::SkinTopLevelWindowImpl;

class TopLevel : public SkinTopLevelWindowImpl {
 public:
  void create() override { CreateEx(0, nullptr, L"top", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr); }
  int initialWidth = 400;
  int initialHeight = 300;

 protected:
  void getMainContainerInitialSize(int& width, int& height) override {
    width = initialWidth;
    height = initialHeight;
  }
};

class Listener : public SkinTopLevelWindowImpl::IUIUpdate {
 public:
  struct Call {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  void onUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) override { calls.push_back({message, wParam, lParam}); }
  std::vector<Call> calls;
};

class SkinTopLevelWindowImplTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.setActionQueue(&queue);
    window.create();
  }
  void TearDown() override { globals.setActionQueue(nullptr); }

  SkinGlobals& globals = SkinGlobals::instance();
  VRQTest::ManualActionQueue queue;
  TopLevel window;
};

TEST_F(SkinTopLevelWindowImplTest, StaticTypesMakeTheirComponents) {
  window.createMainContainer();
  struct Case {
    const wchar_t* type;
    const std::type_info& component;
  } cases[] = {
      {L"text", typeid(VRQ::UI::SkinStatic)},           {L"rectangle", typeid(VRQ::UI::SkinStatic)},
      {L"line", typeid(VRQ::UI::SkinStatic)},           {L"groupbox", typeid(VRQ::UI::SkinGroupBox)},
      {L"bitmap", typeid(VRQ::UI::SkinFileImage)},      {L"anim", typeid(VRQ::UI::SkinAnim)},
      {L"urlimage", typeid(VRQ::UI::SkinUrlImage)},     {L"exepathlink", typeid(VRQ::UI::SkinExePathLink)},
      {L"urllink", typeid(VRQ::UI::SkinUrlLink)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component.name()));
    const int id = window.createStatic(c.type);
    ISkinWindow* component = window.getControl(id);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(typeid(*component), c.component);
    CWnd* control = dynamic_cast<CWnd*>(component);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetParent(), window.getMainContainer()) << "statics start in the main container";
  }
}

TEST_F(SkinTopLevelWindowImplTest, AnUnknownStaticTypeIsRefusedAndMakesNothing) {
  window.createMainContainer();
  VRQTest::ScopedCapture capture("ERROR");
  for (const wchar_t* type : {L"Text", L"button", L""}) {
    const int before = globals.generateDynamicId();
    EXPECT_EQ(thrownMessage<VRQ::UI::InvalidStaticTypeException>([&] { window.createStatic(type); }),
              "Could not parse static-type");
    EXPECT_THROW(window.getControl(before + 1), VRQ::UI::InvalidIDException) << "the id drawn goes to nothing";
  }
  EXPECT_TRUE(capture.logger().contains("Throwing InvalidStaticTypeException("));
}

TEST_F(SkinTopLevelWindowImplTest, GetControlFindsComponentsAtAnyDepthOnly) {
  const int main = window.createMainContainer();
  const int inner = window.createContainer();
  const int text = window.createStatic(L"text");
  window.setParent(text, inner);
  EXPECT_EQ(window.getControl(main), static_cast<ISkinWindow*>(window.getMainContainer()));
  EXPECT_NE(window.getControl(text), nullptr);
  EXPECT_EQ(dynamic_cast<CWnd*>(window.getControl(text))->GetParent()->GetDlgCtrlID(), inner);
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidIDException>([&] { window.getControl(123456); }), "Invalid control ID");
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidIDException>([&] { window.setParent(text, 123456); }), "Invalid parent ID");
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidIDException>([&] { window.setParent(123456, inner); }), "Invalid child ID");
}

// The control made last is answered without a search, but only while it is
// still the window it was made as.
TEST_F(SkinTopLevelWindowImplTest, TheControlJustMadeIsFoundUnlessItsWindowWentAway) {
  const int main = window.createMainContainer();
  const int inner = window.createContainerUnder(main);
  const int text = window.createStaticUnder(L"text", inner, nullptr);
  ISkinWindow* made = window.getControl(text);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(dynamic_cast<CWnd*>(made)->GetParent()->GetDlgCtrlID(), inner);
  EXPECT_EQ(window.getControl(text), made);  // asked again: found by its id

  // Destroyed between its making and the question, by its object or not.
  HWND innerWindow = dynamic_cast<CWnd*>(window.getControl(inner))->m_hWnd;
  const int gone = window.createStaticUnder(L"text", inner, nullptr);
  ::DestroyWindow(::GetDlgItem(innerWindow, gone));
  EXPECT_THROW(window.getControl(gone), VRQ::UI::InvalidIDException);
  const int goneToo = window.createStaticUnder(L"text", inner, nullptr);
  CWnd::FromHandlePermanent(::GetDlgItem(innerWindow, goneToo))->DestroyWindow();
  EXPECT_THROW(window.getControl(goneToo), VRQ::UI::InvalidIDException);
}

// A container with a preview of its place is made there, in the parent it
// is made in; one without, or whose preview holds no place, empty.
TEST_F(SkinTopLevelWindowImplTest, AContainerIsMadeWhereItsPreviewPlacesIt) {
  const int main = window.createMainContainer();
  VRQ::Skin::ContainerPreview placed;
  placed.hasPlace = true;
  placed.location = {12, -4};
  placed.size = {110, 40};
  VRQ::Skin::ContainerPreview unplaced = placed;
  unplaced.hasPlace = false;
  const int outer = window.createContainerUnder(main, &placed);
  const int inner = window.createContainerUnder(outer, &placed);
  const int empty = window.createContainerUnder(main, &unplaced);
  const int plain = window.createContainerUnder(main, nullptr);
  auto placeOf = [&](int id) {
    CWnd* made = dynamic_cast<CWnd*>(window.getControl(id));
    CRect rect;
    made->GetWindowRect(&rect);
    made->GetParent()->ScreenToClient(&rect);
    return std::to_string(made->GetParent()->GetDlgCtrlID() == main) + " " + std::to_string(rect.left) + "," +
           std::to_string(rect.top) + " " + std::to_string(rect.Width()) + "x" + std::to_string(rect.Height());
  };
  EXPECT_EQ(placeOf(outer), "1 12,-4 110x40");
  EXPECT_EQ(placeOf(inner), "0 12,-4 110x40");
  EXPECT_EQ(placeOf(empty), "1 0,0 0x0");
  EXPECT_EQ(placeOf(plain), "1 0,0 0x0");
  // Without its parent it is not made anywhere.
  EXPECT_THROW(window.createContainerUnder(123456, &placed), VRQ::UI::InvalidIDException);
}

// The windows of a run of text statics made ahead (prepareStaticsUnder):
// each static takes its own with the id, text, place and place among its
// siblings its own making gives it; those not asked for go.
TEST_F(SkinTopLevelWindowImplTest, StaticsMadeAheadAreMadeAsTheirOwnMakingMakesThemAndThoseNotTakenGo) {
  const int main = window.createMainContainer();
  VRQ::Skin::StaticPreview previews[3];
  const wchar_t* texts[] = {L"First", L"Second", L"Third"};
  for (int i = 0; i < 3; ++i) {
    previews[i].hasText = true;
    previews[i].text = texts[i];
    previews[i].hasPlace = true;
    previews[i].location = {5 + 10 * i, 4 + 10 * i};  // overlapping: their order shows
    previews[i].size = {60, 20};
  }
  const std::wstring text = L"text";
  const std::vector<VRQ::Skin::StaticToMake> run = {{&text, &previews[0]}, {&text, &previews[1]}, {&text, &previews[2]}};
  // Its children top first: their ids from the first static's, texts and places.
  auto childrenOf = [&](int container, int firstId) {
    std::vector<std::wstring> out;
    HWND parent = dynamic_cast<CWnd*>(window.getControl(container))->m_hWnd;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t caption[32] = {};
      ::GetWindowTextW(child, caption, 32);
      RECT r;
      ::GetWindowRect(child, &r);
      out.push_back(std::to_wstring(::GetDlgCtrlID(child) - firstId) + L" " + caption + L" " +
                    std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top) + L" style " +
                    std::to_wstring(::GetWindowLongW(child, GWL_STYLE)) + L" " +
                    (CWnd::FromHandlePermanent(child) ? L"taken" : L"bare"));
    }
    return out;
  };

  const int one = window.createContainerUnder(main);
  int first = 0;
  for (int i = 0; i < 3; ++i) {
    const int id = window.createStaticUnder(text, one, &previews[i]);
    if (i == 0) first = id;
  }
  const std::vector<std::wstring> madeOneByOne = childrenOf(one, first);
  ASSERT_EQ(madeOneByOne.size(), 3u);

  const int two = window.createContainerUnder(main);
  window.prepareStaticsUnder(two, run);
  for (int i = 0; i < 3; ++i) {
    const int id = window.createStaticUnder(text, two, &previews[i]);
    if (i == 0) first = id;
    EXPECT_NE(dynamic_cast<VRQ::UI::SkinStatic*>(window.getControl(id)), nullptr);
  }
  EXPECT_EQ(childrenOf(two, first), madeOneByOne);

  // Only the last asked for: the two made before it go.
  const int three = window.createContainerUnder(main);
  window.prepareStaticsUnder(three, run);
  const int last = window.createStaticUnder(text, three, &previews[2]);
  const std::vector<std::wstring> left = childrenOf(three, last);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].substr(0, 8), L"0 Third ");
  // None asked for: an empty run drops them all, and so does another run.
  const int four = window.createContainerUnder(main);
  window.prepareStaticsUnder(four, run);
  window.prepareStaticsUnder(four, {run[0]});
  window.prepareStaticsUnder(0, {});
  EXPECT_TRUE(childrenOf(four, 0).empty());
}

TEST_F(SkinTopLevelWindowImplTest, ResizeLaysTheMainContainerOverTheClientArea) {
  window.resize(10, 10);  // nothing to lay out yet
  EXPECT_EQ(window.getMainContainer(), nullptr);
  window.initialWidth = 200;
  window.initialHeight = 100;
  window.createMainContainer();
  window.resize(0, 0);
  CRect client;
  window.GetClientRect(&client);
  EXPECT_EQ(boundsOf(window.getMainContainer()), client);
}

TEST_F(SkinTopLevelWindowImplTest, ResetSkinKeepsTheOwnersComponentsAndLosesTheRest) {
  window.resetSkin();  // never skinned: nothing happens
  const int main = window.createMainContainer();
  const int inner = window.createContainer();
  const int text = window.createStatic(L"text");
  // A component the window's owner holds, placed by the skin in the inner container.
  FakeComponent survivor(window.getMainContainer(), 4242);
  window.setParent(4242, inner);
  window.setParent(text, inner);
  window.addViewContainer(L"calls", L"CallsView");
  window.createViewContainers();

  window.resetSkin();
  EXPECT_EQ(window.getMainContainer(), nullptr);
  EXPECT_TRUE(window.getViewContainers()->empty());
  EXPECT_THROW(window.getControl(text), VRQ::UI::InvalidIDException);
  EXPECT_THROW(window.getControl(inner), VRQ::UI::InvalidIDException);
  EXPECT_THROW(window.getControl(main), VRQ::UI::InvalidIDException);
  EXPECT_EQ(window.getControl(4242), static_cast<ISkinWindow*>(&survivor));
  EXPECT_EQ(survivor.GetParent(), &window) << "survivors sit on the top-level window";
  EXPECT_EQ(survivor.GetDlgCtrlID(), 4242);

  // The next pass places the survivor again.
  window.createMainContainer();
  const int again = window.createContainer();
  window.setParent(4242, again);
  EXPECT_EQ(survivor.GetParent()->GetDlgCtrlID(), again);
}

TEST_F(SkinTopLevelWindowImplTest, ViewContainersAreCreatedInKeyOrderAndTakeTheirSiblingAnchors) {
  ElementIds elementIds;  // "calls" is no element of the id map: its anchor waits for the container
  window.createMainContainer();
  EXPECT_TRUE(window.addViewContainer(L"dialer", L"DialerView"));
  EXPECT_TRUE(window.addViewContainer(L"calls", L"CallsView"));
  EXPECT_FALSE(window.addViewContainer(L"calls", L"Other")) << "an id is recorded once";
  EXPECT_EQ((*window.getViewContainers())[L"calls"].view, L"CallsView");
  EXPECT_FALSE(window.addViewContainerLookProperty(L"nothing", L"bgcolor", L"1,2,3"));
  EXPECT_TRUE(window.addViewContainerLookProperty(L"calls", L"bgcolor", L"1,2,3"));
  EXPECT_TRUE(window.addViewContainerLookProperty(L"calls", L"bgcolor", L"4,5,6"));
  EXPECT_EQ((*window.getViewContainers())[L"calls"].lookProperties[L"bgcolor"], L"4,5,6") << "the later value wins";
  window.addViewContainerLayoutProperty(L"calls", L"location", L"10,10");
  window.addViewContainerLayoutProperty(L"calls", L"size", L"50,40");
  window.addViewContainerLayoutProperty(L"dialer", L"location", L"100,10");
  window.addViewContainerLayoutProperty(L"dialer", L"size", L"50,40");

  // A component anchored to the "calls" view container before it exists.
  FakeComponent follower(window.getMainContainer(), 4242);
  SkinContainer* main = window.getMainContainer();
  main->setLayoutProperty(L"location", L"70,10", 4242);
  main->setLayoutProperty(L"size", L"20,20", 4242);
  main->setLayoutProperty(L"siblinganchor", L"left,calls", 4242);

  window.createViewContainers();
  const auto& map = *window.getViewContainers();
  const auto& calls = map.at(L"calls");
  const auto& dialer = map.at(L"dialer");
  ASSERT_NE(calls.container, nullptr);
  ASSERT_NE(dialer.container, nullptr);
  EXPECT_LT(calls.id, dialer.id) << "created in key order";
  EXPECT_EQ(calls.container->GetDlgCtrlID(), calls.id);
  EXPECT_EQ(calls.container->GetParent(), main);
  EXPECT_EQ(calls.container->getBackgroundColor(), RGB(4, 5, 6));
  EXPECT_EQ(boundsOf(calls.container), CRect(10, 10, 60, 50));

  const SkinContainer::ComponentInfo* info = main->getComponentInfo(4242);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->siblingAnchors_.size(), 1u);
  EXPECT_EQ(info->siblingAnchors_[0].controlId, calls.id);
}

TEST_F(SkinTopLevelWindowImplTest, ListenersHearTheWindowsMessages) {
  Listener listener;
  window.uiUpdateHandlers().add(&listener);
  window.SetWindowPos(nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  window.SetWindowPos(nullptr, 0, 0, 250, 150, SWP_NOMOVE | SWP_NOZORDER);
  window.SendMessage(WM_EXITSIZEMOVE, 7, 8);
  window.uiUpdateHandlers().remove(&listener);
  window.SetWindowPos(nullptr, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  std::vector<UINT> messages;
  for (const auto& call : listener.calls) messages.push_back(call.message);
  ASSERT_EQ(messages, (std::vector<UINT>{WM_MOVE, WM_SIZE, WM_EXITSIZEMOVE}));
  EXPECT_EQ(listener.calls[0].wParam, 0u);
  EXPECT_EQ(listener.calls[0].lParam, MAKELONG(30, 40));
  CRect client;
  window.GetClientRect(&client);
  EXPECT_EQ(listener.calls[1].lParam, MAKELONG(client.Width(), client.Height()));
  EXPECT_EQ(listener.calls[2].wParam, 7u);
  EXPECT_EQ(listener.calls[2].lParam, 8);
}

}  // namespace
}  // namespace skintoplevelwindowimpltest
