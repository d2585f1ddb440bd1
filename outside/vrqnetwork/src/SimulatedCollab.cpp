#include "vrqnetwork/SimulatedCollab.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/CollabScenario.h"
#include "vrqnetwork/MessagingScenario.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQ {
namespace Net {

namespace {

using Done = ICollabEventListener::DoneCode;

// A party without a collaboration script takes no sessions.
const CollabScript& refuser() {
  static const CollabScript none = [] {
    CollabScript s;
    s.answer = CollabScript::Reject;
    s.answerMs = 0;
    s.rejectCode = Done::NotSupported;
    return s;
  }();
  return none;
}


// The private folder under the profile cache: made for this user alone.
std::string privateFolder(const std::wstring& profileCache) {
  if (profileCache.empty()) return "";
  std::string folder = toUtf8(profileCache);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // The client names the cache folder of its profile without making it.
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  folder += "/collab-received";
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return "";
  chmod(folder.c_str(), 0700);
  return folder;
}

// Writes `bytes` into a new file of its own in `folder`; empty on failure.
std::string writePrivate(const std::string& folder, const std::string& bytes) {
  std::string path = folder + "/rx-XXXXXX";
  int fd = mkstemp(&path[0]);
  if (fd < 0) return "";
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  close(fd);
  if (written != bytes.size()) {
    unlink(path.c_str());
    return "";
  }
  return path;
}

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  bytes = out.str();
  return true;
}

}  // namespace

SimulatedCollab::SimulatedCollab(SimulatedService& service) : service_(service) {}

SimulatedCollab::~SimulatedCollab() = default;

void SimulatedCollab::startCollab(Events* events) { events_ = events; }

std::vector<std::string> SimulatedCollab::seen() const {
  std::lock_guard<std::mutex> lock(seenMutex_);
  return seen_;
}

std::vector<std::string> SimulatedCollab::heldFiles() const {
  std::lock_guard<std::mutex> lock(seenMutex_);
  return std::vector<std::string>(held_.begin(), held_.end());
}

void SimulatedCollab::saw(const std::string& line) {
  std::lock_guard<std::mutex> lock(seenMutex_);
  seen_.push_back(line);
}

const CollabScript* SimulatedCollab::script(const std::wstring& party) const {
  const auto& m = service_.scenario_.messaging;
  const MessagingScenario::Party* p = m ? m->findParty(party) : nullptr;
  return p != nullptr ? p->collab.get() : nullptr;
}

const CollabScript& SimulatedCollab::rules(const std::wstring& party) const {
  const CollabScript* found = script(party);
  return found != nullptr ? *found : refuser();
}

RemotePartyInfo SimulatedCollab::partyInfo(const std::wstring& address) const {
  RemotePartyInfo party;
  party.setUserInfo(address, 0);
  const auto& m = service_.scenario_.messaging;
  if (const MessagingScenario::Party* p = m ? m->findParty(address) : nullptr) party.setRawDisplayName(p->name);
  return party;
}

void SimulatedCollab::schedule(std::int64_t atMs, std::function<void()> work) {
  const unsigned g = generation_;
  service_.after(atMs, [this, g, work] {
    if (g == generation_ && service_.reg_ == SimulatedService::Reg::Registered) work();
  });
}

void SimulatedCollab::later(CollaborationHandler* h, std::int64_t atMs, std::function<void(Session&)> work) {
  const std::uint64_t id = sessions_.count(h) ? sessions_[h].id : 0;
  schedule(atMs, [this, h, id, work] {
    Session* s = find(h);
    if (s != nullptr && s->id == id) work(*s);
  });
}

SimulatedCollab::Session* SimulatedCollab::find(CollaborationHandler* h) {
  auto it = sessions_.find(h);
  return it == sessions_.end() ? nullptr : &it->second;
}

// --- Sign-in and sign-out ----------------------------------------------------

void SimulatedCollab::signedIn(unsigned generation) {
  generation_ = generation;
  const auto& m = service_.scenario_.messaging;
  if (!m) return;
  for (const auto& p : m->parties) {
    if (!p.collab) continue;
    const std::wstring address = p.address;
    for (const auto& push : p.collab->pushes)
      if (!push.answering) schedule(push.atMs, [this, address, push] { pushPage(address, push.url); });
    for (const auto& offer : p.collab->offers)
      schedule(offer.atMs, [this, address, offer] { open(address, offer.type, true, offer.text); });
  }
}

void SimulatedCollab::signedOut() {
  std::vector<CollaborationHandler*> open;
  for (const auto& s : sessions_) open.push_back(s.first);
  for (CollaborationHandler* h : open) finish(h, Done::SessionExpired);
}

void SimulatedCollab::releaseAll() {
  for (auto& s : sessions_) {
    for (auto& t : s.second.tasks) forget(t.second);
    events_->releaseCollaboration(s.first);
  }
  sessions_.clear();
}

// --- Sessions ------------------------------------------------------------------

void SimulatedCollab::open(const std::wstring& address, int type, bool incoming, const std::string& text) {
  CollaborationHandler* h = events_->newCollaboration();
  Session& s = sessions_[h];
  s.party = address;
  s.type = type;
  s.id = ++nextId_;
  s.incoming = incoming;
  s.text = text;
  Details d;
  d.remoteParty = partyInfo(address);
  d.id = s.id;
  d.incoming = incoming;
  d.type = type;
  s.dialog = service_.newDialog(address, d.remoteParty.getDisplayName(), incoming);
  sipOf(reinterpret_cast<std::uintptr_t>(h), s.dialog, !incoming,
        "INVITE " + toUtf8(incoming ? s.dialog.toAddress : address) + " SIP/2.0", "INVITE", false);
  events_->onNewCollaboration(h, d);
  const CollabScript& sc = rules(address);
  if (incoming) {
    later(h, sc.timeoutMs, [this, h](Session& open) {
      if (!open.active) finish(h, Done::TimedOut);
    });
    return;
  }
  switch (sc.answer) {
    case CollabScript::Accept:
      later(h, sc.answerMs, [this, h](Session&) { activate(h); });
      break;
    case CollabScript::Reject:
      later(h, sc.answerMs, [this, h, code = sc.rejectCode](Session&) { finish(h, code); });
      break;
    case CollabScript::NoAnswer:
      later(h, sc.timeoutMs, [this, h](Session&) { finish(h, Done::TimedOut); });
      break;
  }
}

void SimulatedCollab::startCollaboration(const std::wstring& address, bool /*video*/) {
  service_.post([this, address] {
    if (service_.reg_ == SimulatedService::Reg::Registered) open(address, Collab::CollabSession, false, "");
  });
}

void SimulatedCollab::startAppSharing(const std::wstring& address) {
  service_.post([this, address] {
    if (service_.reg_ == SimulatedService::Reg::Registered) open(address, Collab::AppSharing, false, "");
  });
}

void SimulatedCollab::activate(CollaborationHandler* h) {
  Session* s = find(h);
  if (s == nullptr || s->active) return;
  s->active = true;
  sipOf(reinterpret_cast<std::uintptr_t>(h), s->dialog, s->incoming, "SIP/2.0 200 OK", "INVITE", false);
  const std::uint64_t id = s->id;
  events_->toCollabListener(h, "onCollaborationActivated",
                            [id](ICollabEventListener& l) { l.onCollaborationActivated(id); });
  const CollabScript& sc = rules(s->party);
  const RemotePartyInfo party = partyInfo(s->party);
  if (s->type == Collab::AppSharing) {
    AppSharingActivation a;
    a.sharingSide = !s->incoming;
    a.address = "127.0.0.1";
    a.port = sc.sharingPort;
    a.display = sc.sharingDisplay;
    events_->toCollabListener(h, "onAppSharingActivated",
                              [party, a](ICollabEventListener& l) { l.onAppSharingActivated(party, a); });
  } else if (s->type == Collab::CollabPlugin) {
    CollabPluginActivation a;
    a.servingSide = !s->incoming;
    a.firstAddress = "127.0.0.1";
    a.secondAddress = "127.0.0.1";
    a.text = s->text;
    a.firstNumber = sc.sharingPort;
    a.secondNumber = sc.sharingDisplay;
    a.functions = plugin_.load();
    events_->toCollabListener(h, "onCollabPluginActivated",
                              [party, a](ICollabEventListener& l) { l.onCollabPluginActivated(party, a); });
  } else {
    for (std::size_t i = 0; i < sc.files.size(); ++i)
      if (!sc.files[i].answering) later(h, sc.files[i].atMs, [this, h, i](Session&) { sendFile(h, i); });
  }
  if (sc.stopMs >= 0) later(h, sc.stopMs, [this, h](Session&) { finish(h, Done::Stopped); });
}

void SimulatedCollab::finish(CollaborationHandler* h, int code) {
  auto it = sessions_.find(h);
  if (it == sessions_.end()) return;
  Session s = std::move(it->second);
  sessions_.erase(it);
  sipOf(reinterpret_cast<std::uintptr_t>(h), s.dialog, true, "BYE " + toUtf8(s.party) + " SIP/2.0", "BYE", true);
  if (s.active && s.type == Collab::AppSharing)
    events_->toCollabListener(h, "onAppSharingDeactivated",
                              [](ICollabEventListener& l) { l.onAppSharingDeactivated(); });
  if (s.active && s.type == Collab::CollabPlugin)
    events_->toCollabListener(h, "onCollabPluginDeactivated",
                              [](ICollabEventListener& l) { l.onCollabPluginDeactivated(); });
  const std::uint64_t id = s.id;
  const Done done = static_cast<Done>(code);
  events_->toCollabListener(h, "onCollaborationDone",
                            [id, done](ICollabEventListener& l) { l.onCollaborationDone(id, done); });
  for (auto& t : s.tasks) forget(t.second);
  events_->releaseCollaboration(h);
}

void SimulatedCollab::sipOf(std::uintptr_t handle, SipDialog& dialog, bool sent, const std::string& startLine,
                            const std::string& method, bool newRequest, const std::string& extra) {
  const std::string message = service_.sessionSip(dialog, sent, startLine, method, newRequest, extra);
  events_->onSipDialog(handle, dialog, message);
}

void SimulatedCollab::accept(CollaborationHandler* h) {
  service_.post([this, h] {
    Session* s = find(h);
    if (s != nullptr && s->incoming && !s->active) activate(h);
  });
}

void SimulatedCollab::reject(CollaborationHandler* h, int reason) {
  service_.post([this, h, reason] {
    Session* s = find(h);
    if (s == nullptr) return;
    // The user turning an offer down, or withdrawing a session of their own.
    finish(h, s->incoming && reason != Collab::Withdrawn ? Done::Rejected : Done::Cancelled);
  });
}

void SimulatedCollab::stop(CollaborationHandler* h) {
  service_.post([this, h] {
    Session* s = find(h);
    if (s != nullptr) finish(h, s->active ? Done::Stopped : Done::Cancelled);
  });
}

// --- Tasks -----------------------------------------------------------------------

void SimulatedCollab::startTask(CollaborationHandler* h, int type, const std::wstring& data) {
  service_.post([this, h, type, data] {
    Session* s = find(h);
    if (s == nullptr || !s->active || s->type != Collab::CollabSession) {
      VRQ_TRACE_ERROR("A task for a collaboration that is not active");
      return;
    }
    const std::uint64_t id = ++nextId_;
    Task& t = s->tasks[id];
    t.type = type;
    Details d;
    d.remoteParty = partyInfo(s->party);
    d.id = id;
    d.type = type;
    d.data = data;
    events_->toCollabListener(h, "onNewCollaborationTask",
                              [d](ICollabEventListener& l) { l.onNewCollaborationTask(d); });
    const CollabScript& sc = rules(s->party);
    later(h, sc.taskMs, [this, h, id, type, data, &sc](Session& open) {
      auto task = open.tasks.find(id);
      if (task == open.tasks.end() || !task->second.running) return;
      if (sc.tasks == CollabScript::Reject) return taskEnds(h, id, Done::Rejected);
      if (type == Collab::ClipboardTransfer) return taskEnds(h, id, Done::Completed);
      if (type != Collab::FileTransfer) return;  // the whiteboard runs until stopped
      struct stat st {};
      if (stat(toUtf8(data).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return taskEnds(h, id, Done::Failed);
      task->second.size = st.st_size;
      step(h, id);
    });
  });
}

// One step of a transfer at the party's rate: progress, then the end.
void SimulatedCollab::step(CollaborationHandler* h, std::uint64_t id) {
  Session* s = find(h);
  if (s == nullptr) return;
  auto it = s->tasks.find(id);
  if (it == s->tasks.end() || !it->second.running) return;
  Task& t = it->second;
  const CollabScript& sc = rules(s->party);
  const int result = t.incoming ? static_cast<int>(Done::Completed) : sc.fileResult;
  if (t.done < t.size) {
    t.done = std::min(t.size, t.done + std::max<std::int64_t>(1, sc.bytesPerSecond * sc.progressMs / 1000));
    const int percent = static_cast<int>(t.done * 100 / t.size);
    events_->toCollabListener(h, "onCollaborationTaskProgress",
                              [id, percent](ICollabEventListener& l) { l.onCollaborationTaskProgress(id, percent); });
  }
  // A failing transfer breaks off after its first step.
  if (result != Done::Completed) return taskEnds(h, id, result);
  if (t.done < t.size) return later(h, sc.progressMs, [this, h, id](Session&) { step(h, id); });
  if (t.incoming) return deliver(h, id);
  taskEnds(h, id, Done::Completed);
  if (t.type != Collab::FileTransfer || s->answered) return;
  s->answered = true;
  for (std::size_t i = 0; i < sc.files.size(); ++i)
    if (sc.files[i].answering) later(h, sc.files[i].atMs, [this, h, i](Session&) { sendFile(h, i); });
}

void SimulatedCollab::taskEnds(CollaborationHandler* h, std::uint64_t id, int code) {
  Session* s = find(h);
  if (s == nullptr) return;
  auto it = s->tasks.find(id);
  if (it == s->tasks.end()) return;
  it->second.running = false;
  const Done done = static_cast<Done>(code);
  events_->toCollabListener(h, "onCollaborationTaskDone",
                            [id, done](ICollabEventListener& l) { l.onCollaborationTaskDone(id, done); });
}

void SimulatedCollab::stopTask(CollaborationHandler* h, int type, bool outgoing, std::uint64_t id) {
  service_.post([this, h, type, outgoing, id] {
    Session* s = find(h);
    if (s == nullptr || s->tasks.count(id) == 0 || !s->tasks[id].running) return;
    if (type == Collab::Whiteboard) return taskEnds(h, id, Done::Stopped);
    taskEnds(h, id, outgoing ? Done::Cancelled : Done::CancelledByReceiver);
  });
}

void SimulatedCollab::taskDone(CollaborationHandler* h, int type, std::uint64_t id) {
  service_.post([this, h, type, id] {
    if (find(h) != nullptr) saw("task done " + std::to_string(type) + " " + std::to_string(id));
  });
}

void SimulatedCollab::sendWhiteboardData(CollaborationHandler* h, const std::string& line) {
  service_.post([this, h, line] {
    Session* s = find(h);
    if (s == nullptr) return;
    std::uint64_t board = 0;
    for (const auto& t : s->tasks)
      if (t.second.type == Collab::Whiteboard && t.second.running) board = t.first;
    if (board == 0) {
      VRQ_TRACE_ERROR("Whiteboard data without a whiteboard task");
      return;
    }
    saw(toUtf8(s->party) + " " + line);
    const CollabScript& sc = rules(s->party);
    if (s->nextDraw >= sc.draws.size()) return;
    const std::string reply = sc.draws[s->nextDraw++];
    later(h, sc.drawMs, [this, h, board, reply](Session& open) {
      if (open.tasks.count(board) == 0 || !open.tasks[board].running) return;
      events_->toCollabListener(h, "onIncomingWhiteboardPacket", [board, reply](ICollabEventListener& l) {
        l.onIncomingWhiteboardPacket(board, reply);
      });
    });
  });
}

// --- What the party sends ------------------------------------------------------

void SimulatedCollab::sendFile(CollaborationHandler* h, std::size_t index) {
  Session* s = find(h);
  if (s == nullptr) return;
  const CollabScript::File& f = rules(s->party).files[index];
  const std::uint64_t id = ++nextId_;
  Task& t = s->tasks[id];
  t.incoming = true;
  t.type = f.format.empty() ? Collab::FileTransfer : Collab::ClipboardTransfer;
  bool read = true;
  if (f.from.empty())
    t.bytes = f.bytes;
  else
    read = readFile(toUtf8(service_.scenario_.folder + L"/" + f.from), t.bytes);
  t.size = static_cast<std::int64_t>(t.bytes.size());
  Details d;
  d.remoteParty = partyInfo(s->party);
  d.id = id;
  d.incoming = true;
  d.type = t.type;
  d.data = f.format.empty() ? f.name : f.format;
  events_->toCollabListener(h, "onNewCollaborationTask", [d](ICollabEventListener& l) { l.onNewCollaborationTask(d); });
  if (!read) {
    VRQ_TRACE_ERROR("The party's file cannot be read: " << toUtf8(f.from));
    return taskEnds(h, id, Done::Failed);
  }
  step(h, id);
}

void SimulatedCollab::deliver(CollaborationHandler* h, std::uint64_t id) {
  Session& s = *find(h);
  Task& t = s.tasks[id];
  const std::string folder = privateFolder(events_->profileCachePath());
  const std::string path = folder.empty() ? "" : writePrivate(folder, t.bytes);
  if (path.empty()) {
    VRQ_TRACE_ERROR("No private folder for received files under the profile cache");
    return taskEnds(h, id, Done::Failed);
  }
  t.running = false;
  t.written = path;
  {
    std::lock_guard<std::mutex> lock(seenMutex_);
    held_.insert(path);
  }
  if (t.type == Collab::FileTransfer)
    events_->toCollabListener(h, "onIncomingFileTransferDone",
                              [id, path](ICollabEventListener& l) { l.onIncomingFileTransferDone(id, path); });
  else
    events_->toCollabListener(h, "onIncomingClipboardTransferDone",
                              [id, path](ICollabEventListener& l) { l.onIncomingClipboardTransferDone(id, path); });
}

void SimulatedCollab::forget(Task& task) {
  if (task.written.empty()) return;
  unlink(task.written.c_str());
  std::lock_guard<std::mutex> lock(seenMutex_);
  held_.erase(task.written);
  task.written.clear();
}

void SimulatedCollab::fileStored(CollaborationHandler* h, std::uint64_t id, const std::wstring& target) {
  service_.post([this, h, id, target] {
    Session* s = find(h);
    if (s == nullptr || s->tasks.count(id) == 0) return;
    saw("stored " + std::to_string(id) + (target.empty() ? " (not taken)" : " " + toUtf8(target)));
    forget(s->tasks[id]);
  });
}

// --- Web pushes ----------------------------------------------------------------------

void SimulatedCollab::pushPage(const std::wstring& party, const std::wstring& url) {
  InstantMessageHandler* h = events_->newWebPush();
  Details d;
  d.remoteParty = partyInfo(party);
  d.id = ++nextId_;
  d.incoming = true;
  d.type = Collab::WebPush;
  d.data = url;
  SipDialog dialog = service_.newDialog(party, d.remoteParty.getDisplayName(), true);
  sipOf(reinterpret_cast<std::uintptr_t>(h), dialog, false, "MESSAGE " + toUtf8(dialog.toAddress) + " SIP/2.0",
        "MESSAGE", false, "\r\nContent-Type: application/x-web-push");
  events_->onNewWebPush(h, d, false);
}

void SimulatedCollab::sendWebPage(const std::wstring& address, const std::wstring& url) {
  service_.post([this, address, url] {
    if (service_.reg_ != SimulatedService::Reg::Registered) return;
    InstantMessageHandler* h = events_->newWebPush();
    Details d;
    d.remoteParty = partyInfo(address);
    d.id = ++nextId_;
    d.type = Collab::WebPush;
    d.data = url;
    auto dialog = std::make_shared<SipDialog>(service_.newDialog(address, d.remoteParty.getDisplayName(), false));
    sipOf(reinterpret_cast<std::uintptr_t>(h), *dialog, true, "MESSAGE " + toUtf8(address) + " SIP/2.0", "MESSAGE",
          false, "\r\nContent-Type: application/x-web-push");
    events_->onNewWebPush(h, d, true);
    const CollabScript* sc = script(address);
    IIMEventListener::IMResult result;
    result.kind = sc != nullptr ? sc->pushResult : IIMEventListener::IMResult::WebPushNotSupported;
    if (sc != nullptr && result.kind == 0) saw("push " + toUtf8(address) + " " + toUtf8(url));
    // Its result comes whatever happens meanwhile, so the handle is given back.
    service_.after(sc != nullptr ? sc->taskMs : 0, [this, h, result, dialog] {
      sipOf(reinterpret_cast<std::uintptr_t>(h), *dialog, false,
            result.kind == 0 ? "SIP/2.0 200 OK" : "SIP/2.0 415 Unsupported Media Type", "MESSAGE", false);
      events_->onWebPushResult(h, result);
    });
    if (sc == nullptr || result.kind != 0) return;
    for (const auto& push : sc->pushes)
      if (push.answering) schedule(push.atMs, [this, address, push] { pushPage(address, push.url); });
  });
}

}  // namespace Net
}  // namespace VRQ
