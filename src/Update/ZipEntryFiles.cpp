#include "Update/ZipEntryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <zlib.h>

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace ZipEntryFiles {
namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

constexpr unsigned long kStored = 0;
constexpr unsigned long kDeflated = 8;

// An archive read through buffers of its own at a position of its own: the
// reader seeks before nearly every read, and through stdio each seek was a
// call to the system (several per entry); here a seek only moves the
// position, and a read outside the buffers reads the block it falls in.
struct ArchiveFile {
  // Two blocks, the one used last kept: a walk of the archive reads the
  // central directory in one and each entry's local header in the other,
  // where one block was read again for each of them.
  struct Block {
    ZPOS64_T start = 0;
    std::size_t size = 0;
    unsigned long lastUse = 0;
    char bytes[64 * 1024];
  };
  int fd = -1;
  // Where the archive starts in the file, and its size.
  ZPOS64_T base = 0;
  ZPOS64_T size = 0;
  ZPOS64_T position = 0;
  unsigned long uses = 0;
  bool failed = false;
  Block blocks[2];
};

// What the opening is asked for, and where the descriptor is told.
struct OpenRequest {
  ArchiveSpan span;
  int fd = -1;
};

voidpf ZCALLBACK openArchiveFile(voidpf opaque, const void* path, int mode) {
  if (path == nullptr || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ ||
      (mode & ZLIB_FILEFUNC_MODE_CREATE) != 0)
    return nullptr;
  auto* request = static_cast<OpenRequest*>(opaque);
  const int fd = ::open(static_cast<const char*>(path), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  const ArchiveSpan span = request->span;
  const bool known = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const std::uint64_t fileSize = known ? static_cast<std::uint64_t>(info.st_size) : 0;
  if (!known || span.offset > fileSize || (span.size > 0 && span.size > fileSize - span.offset)) {
    ::close(fd);
    return nullptr;
  }
  auto* file = new ArchiveFile;
  file->fd = fd;
  request->fd = fd;
  file->base = span.offset;
  file->size = span.size > 0 ? span.size : fileSize - span.offset;
  return file;
}

uLong ZCALLBACK readArchive(voidpf, voidpf stream, void* into, uLong size) {
  auto* file = static_cast<ArchiveFile*>(stream);
  char* out = static_cast<char*>(into);
  uLong done = 0;
  while (done < size) {
    ArchiveFile::Block* holding = nullptr;
    for (ArchiveFile::Block& block : file->blocks)
      if (file->position >= block.start && file->position < block.start + block.size) holding = &block;
    if (holding != nullptr) {
      const std::size_t at = static_cast<std::size_t>(file->position - holding->start);
      const std::size_t piece = std::min<std::size_t>(holding->size - at, size - done);
      std::memcpy(out + done, holding->bytes + at, piece);
      done += static_cast<uLong>(piece);
      file->position += piece;
      holding->lastUse = ++file->uses;
      continue;
    }
    ArchiveFile::Block& oldest =
        file->blocks[0].lastUse <= file->blocks[1].lastUse ? file->blocks[0] : file->blocks[1];
    // Opening an archive searches back from its end, a kilobyte at a time,
    // for the records that end its directory: a read just before a block
    // takes the block that ends where the read ends, so that the next steps
    // back fall in it instead of each reading a block again.
    constexpr ZPOS64_T kBlock = sizeof oldest.bytes;
    const ZPOS64_T wanted = size - done;
    const ZPOS64_T end = file->position + wanted;
    ZPOS64_T start = file->position;
    for (const ArchiveFile::Block& block : file->blocks) {
      if (block.size > 0 && block.start > file->position && block.start - file->position <= kBlock &&
          wanted <= kBlock) {
        start = end > kBlock ? end - kBlock : 0;
        break;
      }
    }
    // Nothing past the archive's end is read, when more of the file follows.
    const std::size_t room =
        static_cast<std::size_t>(std::min<ZPOS64_T>(sizeof oldest.bytes, start < file->size ? file->size - start : 0));
    ssize_t n = 0;
    do {
      n = room == 0 ? 0 : ::pread(file->fd, oldest.bytes, room, static_cast<off_t>(file->base + start));
    } while (n < 0 && errno == EINTR);
    if (n < 0) file->failed = true;
    if (n <= 0 || start + static_cast<ZPOS64_T>(n) <= file->position) break;
    oldest.start = start;
    oldest.size = static_cast<std::size_t>(n);
    oldest.lastUse = ++file->uses;
  }
  return done;
}

uLong ZCALLBACK writeArchive(voidpf, voidpf stream, const void*, uLong) {
  static_cast<ArchiveFile*>(stream)->failed = true;
  return 0;
}

ZPOS64_T ZCALLBACK tellArchive(voidpf, voidpf stream) { return static_cast<ArchiveFile*>(stream)->position; }

long ZCALLBACK seekArchive(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<ArchiveFile*>(stream);
  // The reader's offsets are unsigned; from the current position or the end
  // they may stand for a step back.
  ZPOS64_T base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file->position;
  else if (origin == ZLIB_FILEFUNC_SEEK_END) base = file->size;
  else if (origin != ZLIB_FILEFUNC_SEEK_SET) return -1;
  file->position = base + offset;
  return 0;
}

int ZCALLBACK closeArchive(voidpf, voidpf stream) {
  auto* file = static_cast<ArchiveFile*>(stream);
  const int result = ::close(file->fd);
  delete file;
  return result;
}

int ZCALLBACK archiveError(voidpf, voidpf stream) { return static_cast<ArchiveFile*>(stream)->failed ? 1 : 0; }

}  // namespace

unzFile openArchive(const std::string& path, int* fd, ArchiveSpan span) {
  OpenRequest request;
  request.span = span;
  zlib_filefunc64_def files{openArchiveFile, readArchive,  writeArchive, tellArchive,
                            seekArchive,     closeArchive, archiveError, &request};
  unzFile zip = unzOpen2_64(path.c_str(), &files);
  if (fd != nullptr) *fd = zip != nullptr ? request.fd : -1;
  return zip;
}

// The inflater's state (about 85 KB) and the raw data read ahead of it; for
// a stored entry, where its data lies and its CRC so far.
struct Inflating {
  bool stored;
  inflate_state state;
  unsigned char input[kChunkSize];
  std::uint64_t expected;
  std::uint64_t produced;
  std::uint32_t crc;
  // A stored entry's CRC of what was given out.
  std::uint32_t sum;
  // Where the raw data not read yet lies, when it is read from the archive.
  bool rawDirect;
  std::uint64_t rawAt;
  std::uint64_t rawLeft;
  bool rawEnded;
  bool failed;
};

namespace {

// Each thread keeps the state of its last entry for the next one, rather
// than a new one (larger than malloc keeps in its heap) for every entry.
std::unique_ptr<Inflating>& spareInflating() {
  thread_local std::unique_ptr<Inflating> spare;
  return spare;
}

void release(std::unique_ptr<Inflating>& state) {
  if (state && !spareInflating()) spareInflating() = std::move(state);
  state.reset();
}

}  // namespace

EntryReader::EntryReader(unzFile zip, int archiveFd, std::uint64_t archiveOffset)
    : zip_(zip), archiveFd_(archiveFd), archiveOffset_(archiveOffset) {}

EntryReader::~EntryReader() {
  if (open_) unzCloseCurrentFile(zip_);
  release(inflating_);
}

bool EntryReader::open(const unz_file_info& info) {
  if (open_) close();
  ended_ = false;
  release(inflating_);
  const bool encrypted = (info.flag & 1) != 0;
  // A stored entry of more than a chunk is read straight from the archive's
  // descriptor into the caller's buffer and summed by ISA-L, where minizip
  // copies it 16 KB at a time and sums it with zlib's slower CRC; a smaller
  // one mostly came in with its local header and stays minizip's.
  const bool storedDirect = info.compression_method == kStored && !encrypted && archiveFd_ >= 0 &&
                            info.compressed_size > kChunkSize;
  // An empty entry, whose deflate data writers may leave out altogether,
  // is minizip's too.
  if (!storedDirect && (info.compression_method != kDeflated || encrypted || info.uncompressed_size == 0)) {
    open_ = unzOpenCurrentFile(zip_) == UNZ_OK;
    return open_;
  }
  int method = 0;
  int level = 0;
  if (unzOpenCurrentFile2(zip_, &method, &level, 1) != UNZ_OK) return false;
  open_ = true;
  inflating_ = std::move(spareInflating());
  if (!inflating_) inflating_.reset(new Inflating);
  inflating_->stored = storedDirect;
  if (!storedDirect) isal_inflate_init(&inflating_->state);
  // The inflater keeps the zip CRC-32 of what it gives out.
  inflating_->state.crc_flag = ISAL_GZIP_NO_HDR;
  inflating_->expected = info.uncompressed_size;
  inflating_->produced = 0;
  inflating_->crc = static_cast<std::uint32_t>(info.crc);
  // Data shorter than a chunk mostly came in with its local header: minizip
  // hands it over from the archive's buffer without a call to the system.
  inflating_->rawDirect = archiveFd_ >= 0 && info.compressed_size > kChunkSize;
  inflating_->sum = 0;
  inflating_->rawAt = inflating_->rawDirect ? unzGetCurrentFileZStreamPos64(zip_) : 0;
  // A stored entry's data ends at the smaller of its two sizes, as minizip
  // reads it.
  inflating_->rawLeft =
      storedDirect ? std::min<std::uint64_t>(info.compressed_size, info.uncompressed_size) : info.compressed_size;
  inflating_->rawEnded = false;
  inflating_->failed = false;
  return true;
}

int EntryReader::fail(int error) {
  inflating_->failed = true;
  return error;
}

int EntryReader::readRaw(Inflating& in) {
  if (!in.rawDirect) return unzReadCurrentFile(zip_, in.input, sizeof in.input);
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof in.input, in.rawLeft));
  if (wanted == 0) return 0;
  ssize_t got;
  do {
    got = ::pread(archiveFd_, in.input, wanted, static_cast<off_t>(archiveOffset_ + in.rawAt));
  } while (got < 0 && errno == EINTR);
  if (got < 0) return UNZ_ERRNO;
  in.rawAt += static_cast<std::uint64_t>(got);
  in.rawLeft -= static_cast<std::uint64_t>(got);
  return static_cast<int>(got);
}

int EntryReader::readStored(Inflating& in, unsigned char* into, unsigned size) {
  if (in.failed) return Z_DATA_ERROR;
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, in.rawLeft));
  if (wanted == 0) {
    // Its data given whole: it must be the size and have the CRC its record
    // gives.
    if (in.produced != in.expected || in.sum != in.crc) return fail(Z_DATA_ERROR);
    if (size > 0) ended_ = true;
    return 0;
  }
  ssize_t got;
  do {
    got = ::pread(archiveFd_, into, wanted, static_cast<off_t>(archiveOffset_ + in.rawAt));
  } while (got < 0 && errno == EINTR);
  // The archive ends before the data its record gives.
  if (got <= 0) return fail(got < 0 ? UNZ_ERRNO : Z_DATA_ERROR);
  const std::uint64_t n = static_cast<std::uint64_t>(got);
  in.rawAt += n;
  in.rawLeft -= n;
  in.produced += n;
  in.sum = crc32_gzip_refl(in.sum, into, n);
  if (in.rawLeft == 0 && (in.produced != in.expected || in.sum != in.crc)) return fail(Z_DATA_ERROR);
  return static_cast<int>(got);
}

int EntryReader::read(void* into, unsigned size) {
  if (!open_) return UNZ_PARAMERROR;
  if (!inflating_) {
    const int read = unzReadCurrentFile(zip_, into, size);
    if (read == 0 && size > 0) ended_ = true;
    return read;
  }
  Inflating& in = *inflating_;
  if (in.stored) return readStored(in, static_cast<unsigned char*>(into), size);
  inflate_state& state = in.state;
  if (in.failed) return Z_DATA_ERROR;
  unsigned char* out = static_cast<unsigned char*>(into);
  unsigned given = 0;
  while (given < size && state.block_state != ISAL_BLOCK_FINISH) {
    if (state.avail_in == 0 && !in.rawEnded) {
      const int raw = readRaw(in);
      if (raw < 0) return fail(raw);
      // The inflater may still hold data of its own.
      in.rawEnded = raw == 0;
      state.next_in = in.input;
      state.avail_in = static_cast<std::uint32_t>(raw);
    }
    // Never past the size the record gives: with all of it given, a byte
    // of room shows whether the data goes on.
    const std::uint64_t left = in.expected - in.produced;
    unsigned char spare = 0;
    state.next_out = left == 0 ? &spare : out + given;
    state.avail_out = left == 0 ? 1u : static_cast<std::uint32_t>(std::min<std::uint64_t>(size - given, left));
    const std::uint32_t roomBefore = state.avail_out, inputBefore = state.avail_in;
    if (isal_inflate(&state) != ISAL_DECOMP_OK) return fail(Z_DATA_ERROR);
    const std::uint32_t made = roomBefore - state.avail_out;
    if (left == 0 && made > 0) return fail(Z_DATA_ERROR);
    // Nothing taken and nothing given: the data stops before its last
    // block, or cannot go on.
    if (made == 0 && state.avail_in == inputBefore && (inputBefore > 0 || in.rawEnded) &&
        state.block_state != ISAL_BLOCK_FINISH)
      return fail(Z_DATA_ERROR);
    given += made;
    in.produced += made;
  }
  if (state.block_state == ISAL_BLOCK_FINISH && (in.produced != in.expected || state.crc != in.crc))
    return fail(Z_DATA_ERROR);
  if (given == 0 && size > 0) ended_ = true;
  return static_cast<int>(given);
}

bool EntryReader::atEnd() const {
  if (!open_) return false;
  if (!inflating_) return unzeof(zip_) == 1;
  const Inflating& in = *inflating_;
  if (in.stored) return !in.failed && in.rawLeft == 0 && in.produced == in.expected && in.sum == in.crc;
  return !in.failed && in.state.block_state == ISAL_BLOCK_FINISH && in.produced == in.expected;
}

bool EntryReader::close() {
  if (!open_) return false;
  // Every byte the record gives read: as minizip does then, the data must
  // end here with its CRC.
  if (inflating_ && !inflating_->failed && inflating_->produced == inflating_->expected) {
    unsigned char spare = 0;
    read(&spare, 1);
  }
  // Data that ran out short of its record fails; an entry left before its
  // end is not checked.
  bool ok = !ended_ || atEnd();
  if (inflating_ && inflating_->failed) ok = false;
  // A bad CRC of minizip's own reading shows here.
  if (unzCloseCurrentFile(zip_) != UNZ_OK) ok = false;
  open_ = false;
  release(inflating_);
  return ok;
}

Written writeCurrentEntry(EntryReader& entry, const std::string& target, Watcher* watcher, const unz_file_info* dated,
                          bool daylightSaving, unsigned mode) {
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(target.c_str(), flags, 0666);
  struct stat existing {};
  // A link in the target's place is replaced, never written through.
  if (fd < 0 && errno == ELOOP && ::lstat(target.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode) &&
      ::unlink(target.c_str()) == 0)
    fd = ::open(target.c_str(), flags, 0666);
  if (fd < 0) return Written::NotOpened;
  Written outcome = Written::Done;
  // Inflated straight into a buffer of this thread's (each reader of an
  // archive has its own), as much as it holds at a time: small reads cost
  // the inflating a copy into its window each, and each buffer written out
  // in one system call.
  thread_local std::vector<char> pending(kChunkSize);
  std::size_t held = 0;
  for (;;) {
    const int read = entry.read(pending.data() + held, static_cast<unsigned>(pending.size() - held));
    if (read == 0) {
      // Nothing more to read: short of the size the entry gives, its data
      // ended early, and minizip compares the CRC only after the whole size.
      if (!entry.atEnd()) outcome = Written::Damaged;
      break;
    }
    if (read < 0) {
      outcome = Written::Damaged;
      break;
    }
    if (watcher != nullptr && !watcher->see(pending.data() + held, static_cast<std::size_t>(read))) {
      outcome = Written::CopyFailed;
      break;
    }
    held += static_cast<std::size_t>(read);
    if (held == pending.size()) {
      if (!writeAll(fd, pending.data(), held)) {
        outcome = Written::CopyFailed;
        break;
      }
      held = 0;
    }
  }
  if (outcome == Written::Done && held > 0 && !writeAll(fd, pending.data(), held)) outcome = Written::CopyFailed;
  const bool copied = outcome == Written::Done;
  if (copied && mode != 0) ::fchmod(fd, static_cast<mode_t>(mode));
  if (dated != nullptr) {
    const std::time_t when = entryTime(*dated, daylightSaving);
    if (when != static_cast<std::time_t>(-1)) {
      const struct timespec times[2] = {{when, 0}, {when, 0}};
      ::futimens(fd, times);
    }
  }
  if (::close(fd) != 0 && outcome == Written::Done) outcome = Written::CopyFailed;
  return outcome;
}

unsigned recordedMode(const unz_file_info& info) {
  const unsigned long mode = (info.external_fa >> 16) & 0755;
  return (info.version >> 8) == 3 && mode != 0 ? static_cast<unsigned>(mode | 0600) : 0;
}

std::time_t entryTime(const unz_file_info& info, bool daylightSaving) {
  std::tm parts {};
  parts.tm_sec = static_cast<int>(info.tmu_date.tm_sec);
  parts.tm_min = static_cast<int>(info.tmu_date.tm_min);
  parts.tm_hour = static_cast<int>(info.tmu_date.tm_hour);
  parts.tm_mday = static_cast<int>(info.tmu_date.tm_mday);
  parts.tm_mon = static_cast<int>(info.tmu_date.tm_mon);
  parts.tm_year = static_cast<int>(info.tmu_date.tm_year) - 1900;
  parts.tm_isdst = daylightSaving ? -1 : 0;
  // The entries of an archive mostly share their time, and each mktime
  // looks at the time zone's file again: the last answer is kept for the
  // same time in the same zone.
  struct Last {
    std::tm parts;
    std::string zone;
    std::time_t when;
    bool set;
  };
  thread_local Last last {};
  const char* zone = std::getenv("TZ");
  const std::string zoneText = zone != nullptr ? std::string("=") + zone : std::string();
  if (last.set && last.zone == zoneText && last.parts.tm_sec == parts.tm_sec && last.parts.tm_min == parts.tm_min &&
      last.parts.tm_hour == parts.tm_hour && last.parts.tm_mday == parts.tm_mday &&
      last.parts.tm_mon == parts.tm_mon && last.parts.tm_year == parts.tm_year &&
      last.parts.tm_isdst == parts.tm_isdst)
    return last.when;
  const std::tm asked = parts;
  const std::time_t when = std::mktime(&parts);
  last = Last{asked, zoneText, when, true};
  return when;
}

void setEntryTime(const std::string& path, const unz_file_info& info, bool daylightSaving) {
  const std::time_t when = entryTime(info, daylightSaving);
  if (when == static_cast<std::time_t>(-1)) return;
  struct utimbuf times {};
  times.actime = when;
  times.modtime = when;
  ::utime(path.c_str(), &times);
}

}  // namespace ZipEntryFiles
