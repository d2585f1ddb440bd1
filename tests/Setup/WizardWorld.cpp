#include "WizardWorld.h"

#include "Setup/MsiHelper.h"

#include <kernel/utf8.h>

#include <chrono>

#include "Misc/ResourcesManager.h"
#include "Setup/ExtractionManager.h"
#include "support/ScopedQuenbyHome.h"
#include "support/MessagePump.h"

namespace SetupTest {

WizardWorld::WizardWorld()
    : pages(VRQ::Setup::PageManager::instance()),
      answer_([this](win::ModalLoop& loop) {
        if (loop.kind() != win::ModalKind::MessageBox) {
          if (onDialog) onDialog(loop);
          return;
        }
        boxes.push_back(Box{loop.description, windowText(loop.window()), ::GetWindow(loop.window(), GW_OWNER)});
        int button = IDNO;
        if (!buttons.empty()) {
          button = buttons.front();
          buttons.pop_front();
        }
        loop.end(button);
      }) {
  usePayloads();
  commandLine(L"");
  startUpTo();
  // The installer as the prerequisites page leaves it loaded: the pages ask
  // the product package.
  VRQ::Setup::MsiHelper::instance().initialize(L"");
  // The English table over the default one, as shipped.
  VRQTest::writeFile(win::toUtf8(VRQ::Setup::ExtractionManager::instance().getSetupFilesPath()) +
                         "strings.en.properties",
                     VRQTest::readFile(SETUP_TEST_SETUP_FILES "/strings.en.properties"));
  app_->loadResources();
  app_->readProductDescription(win::fromUtf8(scratch_.write(
      "product.icf", "[skininfo]\nproductName=Corvane Orvelle\nmanufacturerName=Corvane\n")));
  app_->createActionWindow();
  useScreens("[Screens]\n");
  pages.setDisplayUI(true);
  pages.skinAllWindows();
  app_->m_pMainWnd = pages.getPropertySheet();
  // As the wizard starts: every page hidden, the frame shown.
  for (int id = 101; id <= 120; ++id) pages.getDialog(static_cast<VRQ::Setup::Dialogs::Enum>(id))->hideView();
  pages.getPropertySheet()->showView(&pages);
}

WizardWorld::~WizardWorld() {
  pages.resetRun();
  VRQTest::pumpUntilIdle();
  takeQuit();
  app_->m_pMainWnd = nullptr;
  // The pages keep what a test left on them: the next test gets new ones.
  VRQ::Setup::PageManager::destroyInstance();
  app_->ExitInstance();
}

void WizardWorld::useScreens(const std::string& ini) {
  screens.reset(new VRQ::Setup::ScreenSettings(win::fromUtf8(scratch_.write("Screens.ini", ini))));
  pages.setScreenSettings(screens.get());
}

bool WizardWorld::runUntil(const std::function<bool()>& done) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > guard) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(message.wParam));
        return done();
      }
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  return true;
}

bool WizardWorld::takeQuit() {
  MSG message;
  bool quit = false;
  while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) quit = true;
  return quit;
}

VRQ::Setup::Dialogs::Enum WizardWorld::current() {
  VRQ::Setup::PropertyPage* shown = pages.getCurrentState();
  for (int id = 101; id <= 120; ++id) {
    const auto dialog = static_cast<VRQ::Setup::Dialogs::Enum>(id);
    if (shown != nullptr && pages.getDialog(dialog) == shown) return dialog;
  }
  return VRQ::Setup::Dialogs::PropertySheet;
}

}  // namespace SetupTest
