/*
 * Runs the SMS, broadcast and chat room windows on a real view manager. View requests made through
 * the client context go to ViewServices, which passes them on to that manager, while a standing
 * modal answer closes message boxes with OK and keeps their texts. SetUp builds these pieces in
 * order of dependence and TearDown takes them apart before the theme is left.
 */
#include "WindowsFixture.h"

#include <windows.h>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/IM/BroadcastIMWindow.h"
#include "UI/IM/ChatroomWindow.h"
#include "UI/IM/SmsWindow.h"
#include "support/MessagePump.h"
#include "support/WindowTexts.h"
#include "vrqdata/EmoticonVector.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQTest {

unsigned long ViewServices::createView(unsigned long viewId, void* data) {
  return views->createView(viewId, data, false);
}
void ViewServices::showView(unsigned long viewId, int state) { views->showView(viewId, state); }
void ViewServices::destroyView(unsigned long viewId) { views->destroyView(viewId, false); }
void ViewServices::removeController(unsigned long viewId) { views->removeController(viewId); }

namespace {
// EnumChildWindows passes the caller's string through as a number in out. Children without text
// add nothing, and returning TRUE keeps the enumeration going.
BOOL CALLBACK collectText(HWND child, LPARAM out) {
  const std::wstring text = windowText(child);
  if (!text.empty()) reinterpret_cast<std::wstring*>(out)->append(text + L"|");
  return TRUE;
}
}  // namespace

IMWindowsTest::IMWindowsTest()
    : IMTest(R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann"},
                 {"address": "sip:olaf@example.test", "name": "Olaf", "online": false}],
                 "sms": {"senders": ["+15550100"], "destinations": ["+15550111", "+15550122"], "answerMs": 500,
                         "rejection": "Not a %s destination"}})") {}

void IMWindowsTest::SetUp() {
  IMTest::SetUp();
  VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(folder.path()), true);
  VRQ::Data::EmoticonVector::instance().populate(
      VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/skins/Quenby/default/emoticons.txt"));
  useDefaultTheme(theme);
  views = std::make_unique<VRQ::UI::ViewManager>(&host, VRQ::Skin::SkinManager::instance());
  VRQ::UI::registerSmsWindowView(*views);
  VRQ::UI::registerBroadcastIMView(*views);
  VRQ::UI::registerChatroomView(*views);
  // ViewServices goes straight through this pointer, so it is set before the context can route a
  // request there.
  viewServices.views = views.get();
  client_.context.use(viewServices);
  answer = std::make_unique<win::ScopedModalAnswer>([this](win::ModalLoop& loop) {
    // A box titled "A" with description "B" and children reading "C" and "OK" is kept as
    // "A|B|C|OK|".
    std::wstring texts = windowText(loop.window()) + L"|" + loop.description + L"|";
    ::EnumChildWindows(loop.window(), collectText, reinterpret_cast<LPARAM>(&texts));
    boxTexts.push_back(texts);
    loop.end(IDOK);
  });
}

void IMWindowsTest::TearDown() {
  answer.reset();
  views->destroyAllViews();
  views->destroyAllControllers();
  views.reset();
  pumpUntilIdle();
  leaveDefaultTheme();
  VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
}

}  // namespace VRQTest
