// Files sent and received, and the clipboard carried over in a file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Share/ShareController.h"
#include "Controller/Share/ShareServices.h"
#include "Misc/ClipboardHelper.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

const wchar_t* clipboardMessageKey(int code) {
  switch (code) {
    case ShareController::ClipboardOutOfMemory:
      return L"SHAREVIEW_CB_OOM";
    case ShareController::ClipboardBadFormat:
      return L"SHAREVIEW_CB_BADFORMAT";
    case ShareController::ClipboardOpenFailed:
      return L"SHAREVIEW_CB_OPENFAILED";
    case ShareController::ClipboardFileOpenFailed:
      return L"SHAREVIEW_CB_FOPENFAILED";
    case ShareController::ClipboardWriteFailed:
      return L"SHAREVIEW_CB_WRITEFAILED";
    case ShareController::ClipboardNoData:
      return L"SHAREVIEW_CB_NODATA";
    default:
      return L"SHAREVIEW_CB_UNKNOWNERROR";
  }
}

bool isControl(wchar_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

}  // namespace

std::wstring ShareController::safeReceivedFileName(const std::wstring& senderName) {
  const std::size_t slash = senderName.find_last_of(L"/\\");
  std::wstring name = slash == std::wstring::npos ? senderName : senderName.substr(slash + 1);
  std::wstring clean;
  for (wchar_t c : name) {
    if (!isControl(c)) clean += c;
  }
  if (clean.find_first_not_of(L". ") == std::wstring::npos) return L"received file";
  if (clean.size() > kMaxReceivedNameLength) {
    // Keep a short extension, so the file still opens with its program.
    const std::size_t dot = clean.rfind(L'.');
    const std::wstring extension =
        dot != std::wstring::npos && dot > 0 && clean.size() - dot <= 16 ? clean.substr(dot) : std::wstring();
    clean = clean.substr(0, kMaxReceivedNameLength - extension.size()) + extension;
  }
  return clean;
}

std::wstring ShareController::receivedFileTarget(const std::wstring& folder, const std::wstring& senderName) const {
  const std::wstring name = safeReceivedFileName(senderName);
  std::wstring target = folder + name;
  for (int n = 1; fileExists(target); ++n) {
    target = folder + formatString(Data::text(L"SHAREVIEW_COPY_OF_FILE"), formatString(std::wstring(L"%d"), n)) + name;
  }
  return target;
}

bool ShareController::removeTransferFile(const std::wstring& path) {
  if (path.empty()) return true;
  if (std::remove(toUtf8(path).c_str()) != 0 && errno != ENOENT) {
    VRQ_TRACE_ERROR("Unable to remove clipboard tempFile: " << path);
    return false;
  }
  return true;
}

void ShareController::startOrQueueTask(int type, const std::wstring& data) {
  if (collabHandler_ == nullptr && collabState_ != Starting) startCollaboration();
  if (collabState_ == Starting)
    initialTasks_.push_back(new InitialCollaborationTask{type, data});
  else
    network_->collaborationHandler_StartCollabTask(collabHandler_, type, data);
}

void ShareController::onSendFile() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SENDING A FILE");
  std::wstring path;
  inModalDialog_ = true;
  const int chosen = shareServices_.chooseFile(owner_, path, Data::text(L"SHAREVIEW_ALLFILES_FILTER"));
  inModalDialog_ = false;
  if (chosen == 0) queueSendFiles({path});
  deliverPendingCollabDone();
}

void ShareController::onSendFiles(const std::list<std::wstring>& paths) { queueSendFiles(paths); }

void ShareController::queueSendFiles(const std::list<std::wstring>& paths) {
  VRQ_TRACE_FUNCTION();
  if (!buddyListServices_.verifyConnection()) return;
  for (const std::wstring& path : paths) startOrQueueTask(TaskEntry::FileTransfer, path);
}

void ShareController::onTransferClipboard() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "TRANSFERRING THE CLIPBOARD");
  if (!buddyListServices_.verifyConnection()) return;
  std::string taskString;
  const int result = saveClipboardDataToFile(taskString);
  if (result != ClipboardSaved) {
    buddyListServices_.infoBox(Data::text(clipboardMessageKey(result)),
                                          Data::text(L"SHAREVIEW_CB_INFO_TITLE"), 3, 0);
    return;
  }
  if (taskString.empty()) {
    VRQ_TRACE_ERROR("Failed to get data from clipboard");
    return;
  }
  startOrQueueTask(TaskEntry::ClipboardTransfer, fromUtf8(taskString));
}

int ShareController::saveClipboardDataToFile(std::string& taskString) {
  VRQ_TRACE_FUNCTION();
  std::vector<char> bytes;
  std::string formatName;
  const int got = ClipboardHelper::instance().getData(bytes, formatName);
  if (got == ClipboardHelper::OutOfMemory || got == ClipboardHelper::NoSupportedFormat ||
      got == ClipboardHelper::OpenFailed)
    return got;
  if (got == ClipboardHelper::Empty) return ClipboardNoData;
  if (got != ClipboardHelper::Ok) return ClipboardUnknownError;
  if (formatName.empty() || bytes.empty()) return ClipboardNoData;
  // A file of our own in the profile's private folder, never a guessable
  // name in the shared temporary folder.
  const std::wstring folder = shareServices_.transferFolder();
  if (folder.empty()) {
    VRQ_TRACE_ERROR("tempnam failed");
    return ClipboardFileOpenFailed;
  }
  std::string name = toUtf8(folder) + "VRQCTXXXXXX";
  const int fd = ::mkstemp(&name[0]);
  if (fd < 0) {
    VRQ_TRACE_ERROR("fstream::open failed for tempfile: " << name << " errno=" << errno);
    return ClipboardFileOpenFailed;
  }
  ownFiles_.insert(fromUtf8(name));
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool closed = ::close(fd) == 0;
  if (written != bytes.size() || !closed) {
    VRQ_TRACE_ERROR("fstream::write failed for tempfile: " << name);
    removeTransferFile(fromUtf8(name));
    ownFiles_.erase(fromUtf8(name));
    return ClipboardWriteFailed;
  }
  taskString = formatName + "|" + name;
  return ClipboardSaved;
}

void ShareController::loadClipboardDataFromFile(const std::string& taskString) {
  VRQ_TRACE_FUNCTION();
  // The path is the part this client appended after the sender's format
  // name, and only a file the network library delivered to it is read.
  const std::size_t bar = taskString.rfind('|');
  const std::string format = taskString.substr(0, bar);
  const std::string path = bar == std::string::npos ? std::string() : taskString.substr(bar + 1);
  if (ownFiles_.count(fromUtf8(path)) == 0) {
    VRQ_TRACE_ERROR("fstream::open failed for tempfile: " << path << " (not a received file)");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    VRQ_TRACE_ERROR("fstream::open failed for tempfile: " << path);
    return;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    VRQ_TRACE_ERROR("error reading tempfile: " << path);
    return;
  }
  ClipboardHelper::instance().setData(format, bytes);
}

std::wstring ShareController::getFormatDisplayName(const std::wstring& formatName) {
  const unsigned kind = ClipboardHelper::instance().getFormatType(formatName);
  switch (kind) {
    case 0:
      return Data::text(L"SHAREVIEW_CBFMT_UNKNOWN");
    case 1:
      return formatName;
    case 2:
      return Data::text(L"SHAREVIEW_CBFMT_GIF");
    case 3:
      return Data::text(L"SHAREVIEW_CBFMT_OFFICE");
    case 4:
      return Data::text(L"SHAREVIEW_CBFMT_RTF");
    default:
      if (kind >= 5 && kind <= 18) {
        static const wchar_t* const standard[] = {
            L"SHAREVIEW_CBFMT1",  L"SHAREVIEW_CBFMT2",  L"SHAREVIEW_CBFMT3",  L"SHAREVIEW_CBFMT4",  L"SHAREVIEW_CBFMT5",
            L"SHAREVIEW_CBFMT6",  L"SHAREVIEW_CBFMT7",  L"SHAREVIEW_CBFMT8",  L"SHAREVIEW_CBFMT9",  L"SHAREVIEW_CBFMT10",
            L"SHAREVIEW_CBFMT11", L"SHAREVIEW_CBFMT12", L"SHAREVIEW_CBFMT13", L"SHAREVIEW_CBFMT14"};
        return Data::text(standard[kind - 5]);
      }
      VRQ_ASSERT_MSG(false, "Unknown clipboard data format type.");
      return Data::text(L"SHAREVIEW_CBFMT_UNKNOWN");
  }
}

void ShareController::onIncomingFileTransferDone(std::uint64_t id, const std::string& tempPath) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "INCOMING FILE TRANSFER DONE");
  TaskEntry* entry = findTaskEntry(id);
  if (entry == nullptr) return;
  const std::wstring folder = exchangeFolder(shareServices_);
  createPath(folder);
  std::wstring target = receivedFileTarget(folder, entry->getUserData());
  // Never over a file that is there: the link fails instead of replacing.
  int code = DoneCode::Failed;
  int linked = ::link(tempPath.c_str(), toUtf8(target).c_str());
  // A file that appeared under the name meanwhile: the next copy name.
  for (int tries = 0; linked != 0 && errno == EEXIST && tries < 100; ++tries) {
    target = receivedFileTarget(folder, entry->getUserData());
    linked = ::link(tempPath.c_str(), toUtf8(target).c_str());
  }
  if (linked == 0) {
    std::remove(tempPath.c_str());
    code = DoneCode::Completed;
  } else if (errno == EXDEV) {
    const int out = ::open(toUtf8(target).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (out >= 0) {
      std::ifstream in(tempPath, std::ios::binary);
      std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const bool ok = in && ::write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
      if (::close(out) == 0 && ok) {
        std::remove(tempPath.c_str());
        code = DoneCode::Completed;
      } else {
        std::remove(toUtf8(target).c_str());
      }
    }
  }
  if (code == DoneCode::Completed) {
    entry->setUserData(target);
  } else {
    VRQ_TRACE_ERROR("Failed to rename tempFile:" << tempPath << " to: " << target);
    // Nothing was stored: the library keeps no claim on a file that was
    // never written and drops its own copy.
    target.clear();
  }
  onCollaborationTaskDone(id, static_cast<DoneCode>(code));
  network_->collaborationHandler_NotifyIncomingFileTransferReceived(collabHandler_, id, target);
}

void ShareController::onIncomingClipboardTransferDone(std::uint64_t id, const std::string& fileName) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "INCOMING CLIPBOARD TRANSFER DONE");
  TaskEntry* entry = findTaskEntry(id);
  if (entry == nullptr) return;
  const std::wstring path = fromUtf8(fileName);
  ownFiles_.insert(path);
  entry->setUserData(entry->getUserData() + L"|" + path);
  onCollaborationTaskDone(id, DoneCode::Completed);
}

}  // namespace Controller
}  // namespace VRQ
