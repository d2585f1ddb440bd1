#pragma once
// Writing the current entry of an open archive to a file, shared by the
// update engine's zip reader and Setup's: the target is replaced, never
// written through a link, and the entry is inflated in chunks of up to
// kChunkSize bytes.

#include <unzip.h>

#include <cstddef>
#include <ctime>
#include <string>

namespace ZipEntryFiles {

constexpr std::size_t kChunkSize = 64 * 1024;

enum class Written { Done, NotOpened, CopyFailed };

// Sees the entry's bytes as they are written; false stops the copy.
class Watcher {
 public:
  virtual ~Watcher() = default;
  virtual bool see(const char* data, std::size_t size) = 0;
};

// The entry must already be open for reading (unzOpenCurrentFile). With
// `dated`, the file gets the entry's time as setEntryTime gives it (with
// `daylightSaving` or not), and with a `mode` other than 0 that mode once
// the entry is written whole: both set on the open file.
Written writeCurrentEntry(unzFile zip, const std::string& target, Watcher* watcher = nullptr,
                          const unz_file_info* dated = nullptr, bool daylightSaving = true, unsigned mode = 0);

// The entry's DOS date and time read as local time (-1 when it is none).
std::time_t entryTime(const unz_file_info& info, bool daylightSaving);

// The entry's DOS date and time as the file's access and modification time,
// read as local time; with `daylightSaving` false no saving shift applies.
void setEntryTime(const std::string& path, const unz_file_info& info, bool daylightSaving);

}  // namespace ZipEntryFiles
