#include <gtest/gtest.h>
#include <windows.h>
#include <win/dialogs.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "Controls/ExeLauncherEventsHelper.h"
#include "support/ManualActionQueue.h"
#include "support/ScratchFolder.h"

namespace {

class ExeLauncherEventsHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string table = scratch.write("texts.properties",
                                            "SKIN_EXE_BUTTON_NON_EXIST=Cannot start %s.\n"
                                            "SKIN_EXE_BUTTON_MSGBOX_TITLE=Program links\n");
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(table);
  }

  VRQTest::ScratchFolder scratch;
};

TEST_F(ExeLauncherEventsHelperTest, FailureShowsTheFilledTextFromTheUiQueue) {
  VRQTest::ManualActionQueue queue;
  std::vector<std::wstring> boxes;
  win::ScopedModalAnswer answer([&boxes](win::ModalLoop& loop) {
    if (loop.kind() == win::ModalKind::MessageBox) boxes.push_back(loop.description);
    loop.end(IDOK);
  });
  VRQ::ExeLauncherEventsHelper helper(&queue);

  helper.onLaunchFailed(L"/opt/tools/bin/missing tool");
  EXPECT_TRUE(boxes.empty()) << "nothing is shown from inside the click";
  ASSERT_EQ(1u, queue.runAll());

  ASSERT_EQ(1u, boxes.size());
  EXPECT_NE(std::wstring::npos, boxes[0].find(L"Cannot start /opt/tools/bin/missing tool."));
}

TEST_F(ExeLauncherEventsHelperTest, FormatCharactersInThePathStayText) {
  VRQTest::ManualActionQueue queue;
  std::vector<std::wstring> boxes;
  win::ScopedModalAnswer answer([&boxes](win::ModalLoop& loop) {
    boxes.push_back(loop.description);
    loop.end(IDOK);
  });
  VRQ::ExeLauncherEventsHelper helper(&queue);

  helper.onLaunchFailed(L"C:\\100%s\\x.exe");
  queue.runAll();

  ASSERT_EQ(1u, boxes.size());
  EXPECT_NE(std::wstring::npos, boxes[0].find(L"Cannot start C:\\100%s\\x.exe."));
}

}  // namespace
