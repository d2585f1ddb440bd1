/*
 * Builds the IM view on its plain parent and gives tests keyboard input and the entry field's
 * text. SetUp loads preferences and emoticons and sets the features before the view exists, then
 * empties both recordings so that a test sees only its own events. The input helpers focus the
 * message edit, send the keys and pump until idle, so queued effects are done when they return.
 */
#include "IMViewFixture.h"

#include "Misc/StringUtils.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "vrqdata/EmoticonVector.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQTest {

void IMViewTest::SetUp() {
  IMTest::SetUp();
  VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(folder.path()), true);
  VRQ::Data::EmoticonVector::instance().populate(
      VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/skins/Quenby/default/emoticons.txt"));
  services.pluginContact = true;
  services.features = VRQ::Data::ServicePackage::TypingIndication | VRQ::Data::ServicePackage::InstantMessaging |
                      VRQ::Data::ServicePackage::Chat;
  parent = std::make_unique<PlainParent>();
  imView = std::make_unique<VRQ::UI::InstantMessageView>(im.get());
  imView->create(parent.get(), VRQ::UI::InstantMessageView::Id::instantMessageID, 0);
  imView->setBounds(0, 0, 370, 235);
  imView->messageEdit().MoveWindow(0, 150, 370, 50);
  imView->doneSkinning();
  services.take();
  view.take();
}

void IMViewTest::TearDown() {
  // The view goes first, while the parent window it was created in still exists.
  imView.reset();
  parent.reset();
}

void IMViewTest::typeKeys(const std::wstring& text) {
  imView->setFocusOnMessageEdit();
  VRQTest::typeText(text);
  VRQTest::pumpUntilIdle();
}

void IMViewTest::pressEnter(bool shift) {
  imView->setFocusOnMessageEdit();
  VRQTest::pressKey(VK_RETURN, shift);
  VRQTest::pumpUntilIdle();
}

std::wstring IMViewTest::entryText() {
  wchar_t buffer[2048] = {};
  imView->messageEdit().GetWindowText(buffer, 2048);
  return buffer;
}

}  // namespace VRQTest
