#pragma once
// What a party's script says about collaborations: how it answers the
// user's sessions and tasks, how fast it takes files and how they end, the
// files and clipboard data it sends, the pages it pushes, the whiteboard
// lines it draws, the sessions it offers (plain, application sharing, a
// plug-in) and when it stops. Times of sends count from the session's
// activation; pushes and offers from the user's sign-in.

#include <cstdint>
#include <string>
#include <vector>

namespace VRQ {
namespace Net {

struct CollabScript {
  enum Answer { Accept, Reject, NoAnswer };
  Answer answer = Accept;  // to the user's sessions
  std::int64_t answerMs = 1000;
  int rejectCode = 7;
  Answer tasks = Accept;  // to the user's tasks
  std::int64_t taskMs = 200;
  std::int64_t bytesPerSecond = 100000;
  std::int64_t progressMs = 500;
  int fileResult = 11;             // how the user's files end
  int pushResult = 0;              // the result kind of the user's pushes
  std::int64_t stopMs = -1;        // stops the session this long after activation
  std::int64_t timeoutMs = 30000;  // an unanswered session times out
  struct File {
    std::int64_t atMs = 0;
    std::wstring name;    // the sender's name, passed on unchanged
    std::wstring format;  // non-empty: clipboard data of that format
    std::string bytes;
    std::wstring from;  // read from this file beside the scenario instead
    // Sent `atMs` after the first of the user's files in the session has
    // completed (its answer), rather than after the activation.
    bool answering = false;
  };
  std::vector<File> files;
  struct Push {
    std::int64_t atMs = 0;
    std::wstring url;
    // Sent `atMs` after each page the user pushes to the party (its answer),
    // rather than after the sign-in.
    bool answering = false;
  };
  std::vector<Push> pushes;
  // Lines drawn in turn, one `drawMs` after each line of the user's.
  std::vector<std::string> draws;
  std::int64_t drawMs = 500;
  struct Offer {
    std::int64_t atMs = 0;
    int type = 5;      // CollabSession, AppSharing or CollabPlugin
    std::string text;  // the plug-in's text
  };
  std::vector<Offer> offers;
  int sharingPort = 5900;
  int sharingDisplay = 0;
};

}  // namespace Net
}  // namespace VRQ
