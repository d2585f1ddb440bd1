#pragma once
// Reading the current entry of an open archive and writing it to a file,
// shared by the update engine's zip reader and Setup's: the target is
// replaced, never written through a link, and the entry is inflated in
// chunks of up to kChunkSize bytes.

#include <unzip.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace ZipEntryFiles {

constexpr std::size_t kChunkSize = 64 * 1024;

// Damaged: the entry's data could not be read, or does not end as its
// record gives it.
enum class Written { Done, NotOpened, CopyFailed, Damaged };

// Where an archive lies in its file: the whole file, or `size` bytes from
// `offset` (a payload carried inside a program file, read in place).
struct ArchiveSpan {
  std::uint64_t offset = 0;
  // 0: up to the file's end.
  std::uint64_t size = 0;
};

// An archive opened for reading through buffers of its own, its position
// kept in memory (minizip seeks before nearly every read); `fd`, when given,
// is its descriptor, open until the archive is closed. A span that does not
// lie inside the file opens nothing.
unzFile openArchive(const std::string& path, int* fd = nullptr, ArchiveSpan span = {});

struct Inflating;

// The current entry read as unzOpenCurrentFile, unzReadCurrentFile and
// unzCloseCurrentFile read it, except that a deflated entry's data is taken
// raw from minizip and inflated by ISA-L, about twice as fast as zlib.
// Either way the entry's data must end at the size its record gives and
// with its CRC. A stored entry of more than a chunk, given the archive's
// descriptor, is read from it straight and summed by ISA-L; encrypted,
// empty and other entries are left to minizip.
class EntryReader {
 public:
  // With the archive's descriptor (and the offset where it starts in its
  // file), a deflated entry's data of more than a chunk is read from it
  // straight, not copied (and summed) by minizip first.
  explicit EntryReader(unzFile zip, int archiveFd = -1, std::uint64_t archiveOffset = 0);
  ~EntryReader();
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;

  // `info` is the current entry's record.
  bool open(const unz_file_info& info);
  // Up to `size` bytes: how many, 0 at the entry's end, negative when its
  // data is damaged, does not end as its record gives, or cannot be read.
  int read(void* into, unsigned size);
  // The entry read whole.
  bool atEnd() const;
  // False when minizip finds a fault, or the entry's data does not end as
  // its record gives it (seen once all its bytes were read, or a read gave
  // 0); an entry left before that is not checked.
  bool close();

 private:
  int fail(int error);
  int readRaw(Inflating& in);
  int readStored(Inflating& in, unsigned char* into, unsigned size);

  unzFile zip_;
  int archiveFd_;
  std::uint64_t archiveOffset_;
  bool open_ = false;
  bool ended_ = false;
  std::unique_ptr<Inflating> inflating_;
};

// Sees the entry's bytes as they are written; false stops the copy.
class Watcher {
 public:
  virtual ~Watcher() = default;
  virtual bool see(const char* data, std::size_t size) = 0;
};

// The entry must already be open in `entry`. With `dated`, the file gets
// the entry's time as setEntryTime gives it (with `daylightSaving` or not),
// and with a `mode` other than 0 that mode once the entry is written whole:
// both set on the open file.
Written writeCurrentEntry(EntryReader& entry, const std::string& target, Watcher* watcher = nullptr,
                          const unz_file_info* dated = nullptr, bool daylightSaving = true, unsigned mode = 0);

// The permissions an entry made on a POSIX system records (never writable
// by others, always readable and writable by its owner), or 0 when it
// records none.
unsigned recordedMode(const unz_file_info& info);

// The entry's DOS date and time read as local time (-1 when it is none).
std::time_t entryTime(const unz_file_info& info, bool daylightSaving);

// The entry's DOS date and time as the file's access and modification time,
// read as local time; with `daylightSaving` false no saving shift applies.
void setEntryTime(const std::string& path, const unz_file_info& info, bool daylightSaving);

}  // namespace ZipEntryFiles
