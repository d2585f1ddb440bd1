// Files and clipboard data with ann: where a received file is stored and
// under which name, what the network library is told, and which transfer
// files the controller makes and removes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <win/clipboard.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ShareWorld.h"
#include "vrqnetwork/SimulatedCollab.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQTest {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, which the clipboard test needs for its raw wide
// characters. A file that cannot be opened reads as an empty string, so its absence shows as a
// failed comparison and not as an exception.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Ann sends one file (or clipboard data) under the name given.
std::string sending(const std::string& name, const std::string& format = "") {
  nlohmann::json file = {{"at", 100}, {"text", "hello"}};
  // With a format given, the name is left out of the script; sending("", "1") therefore makes
  // clipboard data and not a file.
  if (format.empty())
    file["name"] = name;
  else
    file["format"] = format;
  nlohmann::json script = {{"answerMs", 0}, {"bytesPerSecond", 1000}, {"progressMs", 100}, {"files", {file}}};
  return script.dump();
}

std::string lastSeen(ShareWorld& w) {
  const auto seen = w.s.service().simulatedCollab().seen();
  return seen.empty() ? "" : seen.back();
}

TEST(ShareTransfers, AReceivedFileIsStoredInsideTheExchangeFolderUnderASafeName) {
  const std::string longName = std::string(300, 'n') + ".txt";
  // The cases spell out the naming rule: whatever precedes the last slash or backslash goes,
  // control characters are dropped, and a name left empty or made up of dots becomes "received
  // file". "dir/" leaves an empty name; "\x1b[31mred" loses just its escape character. The long
  // name of 300 + 4 characters comes down to 196 + 4 = 200, shortened before the extension so that
  // .txt survives.
  const struct {
    std::string sent;
    std::string stored;
  } cases[] = {
      {"report.txt", "report.txt"},
      {"..", "received file"},
      {"...", "received file"},
      {"../x", "x"},
      {"../../.bashrc", ".bashrc"},
      {"/etc/passwd", "passwd"},
      {"a\\..\\b.txt", "b.txt"},
      {"dir/", "received file"},
      {"tab\there\nnew", "tabherenew"},
      {"\x1b[31mred", "[31mred"},
      {longName, std::string(196, 'n') + ".txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    // A new world for every case starts with an empty exchange folder, on which the count of one
    // file below depends.
    ShareWorld w(sending(c.sent));
    w.share->startCollaboration();
    w.s.advance(100);
    TaskEntry* entry = w.only(TaskEntry::FileTransfer);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(u8(entry->getProgressString()), "Completed");
    EXPECT_EQ(entry->getCommands(), TaskEntry::Open);
    const fs::path stored = fs::path(w.services.exchange) / c.stored;
    EXPECT_EQ(u8(entry->getUserData()), stored.string());
    EXPECT_EQ(u8(entry->getName()), "Receive " + stored.string());
    EXPECT_EQ(read(stored), "hello");
    // Nothing but the one file, and nothing beside the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(w.services.exchange), fs::directory_iterator()), 1);
    w.s.advance(0);
    EXPECT_EQ(lastSeen(w), "stored " + std::to_string(entry->getId()) + " " + stored.string());
  }
}

TEST(ShareTransfers, AFileAlreadyThereIsNeverReplaced) {
  ShareWorld w(sending("report.txt"));
  w.folder.write("Received Files/report.txt", "mine");
  // The plain name and the first copy name are both taken, so the search has to go on to number 2.
  w.folder.write("Received Files/Copy (1) of report.txt", "mine too");
  w.share->startCollaboration();
  w.s.advance(100);
  TaskEntry* entry = w.only(TaskEntry::FileTransfer);
  ASSERT_NE(entry, nullptr);
  const fs::path stored = fs::path(w.services.exchange) / "Copy (2) of report.txt";
  EXPECT_EQ(u8(entry->getUserData()), stored.string());
  EXPECT_EQ(read(stored), "hello");
  EXPECT_EQ(read(fs::path(w.services.exchange) / "report.txt"), "mine");
  EXPECT_EQ(read(fs::path(w.services.exchange) / "Copy (1) of report.txt"), "mine too");
}

TEST(ShareTransfers, AFileThatCannotBeStoredFailsAndTheLibraryIsToldNoPath) {
  ShareWorld w(sending("report.txt"));
  // No file can be created beneath a regular file, whatever rights the tests run with, so storing
  // is sure to fail.
  w.services.exchange = w.folder.write("not a folder", "x");  // the folder's place is taken by a file
  w.share->startCollaboration();
  w.s.advance(100);
  TaskEntry* entry = w.only(TaskEntry::FileTransfer);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(u8(entry->getProgressString()), "Failed");
  EXPECT_EQ(entry->getCommands(), 0);
  w.s.advance(0);
  EXPECT_EQ(lastSeen(w), "stored " + std::to_string(entry->getId()) + " (not taken)");
  EXPECT_TRUE(w.s.service().simulatedCollab().heldFiles().empty());
}

void putText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The size counts the terminating null: L"copied words" takes 12 + 1 = 13 wide characters, and
  // the same 13 are expected in the transfer file.
  const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), text.c_str(), size);
  GlobalUnlock(h);
  // The clipboard owns the block from here on, so it is not freed afterwards; it has to be movable
  // and unlocked by this point.
  SetClipboardData(CF_UNICODETEXT, h);
  CloseClipboard();
}

// The mask drops the file type bits. A failed stat gives 0, which matches neither mode expected
// below.
mode_t modeOf(const fs::path& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(ShareTransfers, TheClipboardGoesInAPrivateFileThatIsRemovedWhenItsTaskEnds) {
  ShareWorld w(R"({"answerMs": 100, "taskMs": 0})");
  putText(L"copied words");
  w.share->onTransferClipboard();
  const fs::path folder = fs::path(w.services.profile) / "Transfers";
  // Asserted before the iterator is dereferenced, because an empty folder would yield the end
  // iterator. The clock has not moved yet, so the answer due at 100 is still to come and the file
  // is waiting.
  ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  const fs::path file = fs::directory_iterator(folder)->path();
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(file.filename().string().rfind("VRQCT", 0), 0u);
  const std::wstring text = L"copied words";
  EXPECT_EQ(read(file), std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t)));
  w.s.advance(100);
  w.s.advance(0);
  TaskEntry* entry = w.only(TaskEntry::ClipboardTransfer);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(describe(*entry), "Send Unicode text | Completed | 0");
  EXPECT_FALSE(fs::exists(file));
}

TEST(ShareTransfers, AQueuedClipboardFileGoesWhenTheSessionEndsUnstarted) {
  ShareWorld w(R"({"answer": "reject", "answerMs": 100})");
  putText(L"words");
  w.share->onTransferClipboard();
  const fs::path folder = fs::path(w.services.profile) / "Transfers";
  ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  w.s.advance(100);
  EXPECT_EQ(w.share->getCollabState(), ShareController::Done);
  // The folder itself stays, since iterating over a removed one would throw.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
}

TEST(ShareTransfers, ReceivedClipboardDataGoesOnTheClipboardOnAccept) {
  ShareWorld w(sending("", "1"));
  putText(L"before");
  w.share->startCollaboration();
  w.s.advance(100);
  TaskEntry* entry = w.only(TaskEntry::ClipboardTransfer);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(describe(*entry), "Receive Text | Completed | 2");
  w.share->performAction(entry->getId(), TaskEntry::Accept);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE h = GetClipboardData(CF_TEXT);
  ASSERT_NE(h, nullptr);
  // Compares the whole block by its GlobalSize, so the clipboard must hold exactly the five bytes
  // sent, with no null added.
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(h)), GlobalSize(h)), "hello");
  GlobalUnlock(h);
  CloseClipboard();
}

TEST(ShareTransfers, TheControllerRemovesOnlyFilesItWasGivenNeverOnesAFormatNameNames) {
  // Ann's format name names a file of the user's; her data is still on its
  // way when the conversation ends.
  ScratchFolder user;
  const std::string victim = user.write("notes.txt", "keep me");
  // At one byte a second the five bytes need about five seconds, so the transfer is still under
  // way after 100 ms. The extra braces make files an array of one object.
  nlohmann::json script = {{"answerMs", 0}, {"bytesPerSecond", 1}, {"progressMs", 100},
                           {"files", {{{"at", 100}, {"format", "13|" + victim}, {"text", "hello"}}}}};
  {
    // The inner scope destroys the whole world before the file is read, so a removal during
    // teardown would be noticed too. The user's folder is declared outside it and outlives it.
    ShareWorld w(script.dump());
    w.share->startCollaboration();
    w.s.advance(100);
    TaskEntry* entry = w.only(TaskEntry::ClipboardTransfer);
    ASSERT_NE(entry, nullptr);
    w.share->performAction(entry->getId(), TaskEntry::Accept);  // nothing arrived: nothing is read
    w.share.reset();
  }
  EXPECT_EQ(read(victim), "keep me");
}

}  // namespace
}  // namespace VRQTest
