/* Preloaded into a program under test: every call through which it may
 * write to the file system (opening for writing or creating, making or
 * removing folders and files, renaming, linking, truncating, temporary
 * files) is noted with its absolute path in the file QUENBY_WRITE_LOG names,
 * one "call path" line each, before the call itself runs. The end-to-end
 * test reads it to see that nothing was written outside the client's
 * per-user folder, wherever the code may have chosen to write. Opens for
 * reading are noted the same way ("read path") in the file QUENBY_READ_LOG
 * names, when it is set: a road sees which files the client read. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* Each exported function here takes the place of the libc call of the same name: it notes the path
   it was given, then passes the arguments unchanged to the next definition, found through dlsym.
   The opens first sort their flags or mode string into writing or reading, which picks the log;
   the other calls go straight to the write log. Noting comes first, so attempts that then fail are
   recorded too. This per-thread flag is set while a record is made, so that a watched call made
   during noting is not noted in turn. */
static __thread int g_inside;

/* Looked up once and kept. RTLD_NEXT skips this library's own open, which would otherwise call
   itself without end. It is a function of its own because noteIn needs the real call as well as
   the wrapper. */
static int (*realOpen(void))(const char*, int, ...) {
  static int (*real)(const char*, int, ...);
  if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
  return real;
}

/* `path` as seen from folder `dirfd` (AT_FDCWD: the working folder). */
static void absolute(int dirfd, const char* path, char* out, size_t size) {
  char base[PATH_MAX] = "";
  if (path == NULL) path = "";
  if (path[0] == '/') {
    snprintf(out, size, "%s", path);
    return;
  }
  if (dirfd == AT_FDCWD) {
    if (!getcwd(base, sizeof base)) base[0] = '\0';
  } else {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    /* readlink writes no terminator, hence the byte held back and the zero set at n. On failure
       the base is empty and the record reads "/path". */
    ssize_t n = readlink(link, base, sizeof base - 1);
    base[n > 0 ? n : 0] = '\0';
  }
  snprintf(out, size, "%s/%s", base, path);
}

static void noteIn(const char* variable, const char* call, int dirfd, const char* path) {
  const char* log = getenv(variable);
  /* An unset or empty variable switches that log off. */
  if (!log || !*log || g_inside) return;
  g_inside = 1;
  char full[PATH_MAX + 8];
  absolute(dirfd, path, full, sizeof full);
  char line[PATH_MAX + 64];
  /* The line always fits: the longest call name has 8 characters and full holds at most PATH_MAX +
     7, so with the space and newline at most PATH_MAX + 17 of the PATH_MAX + 64 bytes are used. */
  int length = snprintf(line, sizeof line, "%s %s\n", call, full);
  /* Opened afresh for each record and written with one append, so threads and child processes can
     share the log. Going through realOpen keeps the log's own opening out of the record. */
  int fd = realOpen()(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    if (length > 0 && write(fd, line, (size_t)length) < 0) {
      /* The record is lost; the call itself still runs. */
    }
    close(fd);
  }
  g_inside = 0;
}

static void note(const char* call, int dirfd, const char* path) { noteIn("QUENBY_WRITE_LOG", call, dirfd, path); }

static void noteOpen(int writing, const char* call, int dirfd, const char* path) {
  if (writing)
    note(call, dirfd, path);
  else
    noteIn("QUENBY_READ_LOG", "read", dirfd, path);
}

/* O_RDONLY is zero and cannot be tested for, so reading is what remains when none of these bits is
   set. O_RDONLY | O_CREAT counts as writing, since it may make a file. */
static int writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

static int modeOf(int flags, va_list args) {
  /* The mode may be fetched only when the caller had to pass one. O_TMPFILE includes the
     O_DIRECTORY bit, so the whole mask is compared; otherwise a plain folder open would read an
     argument that is not there. */
  return ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) ? va_arg(args, int) : 0;
}

/* The next definition of the call, in libc. */
#define NEXT(name, ...)                         \
  typedef __VA_ARGS__;                           \
  static Real real = NULL;                       \
  if (!real) real = (Real)dlsym(RTLD_NEXT, name)

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  int mode = modeOf(flags, args);
  va_end(args);
  noteOpen(writes(flags), "open", AT_FDCWD, path);
  return realOpen()(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  int mode = modeOf(flags, args);
  va_end(args);
  /* NEXT expands to declarations, so it belongs in a function body, where each wrapper gets its
     own Real type and cached pointer. */
  NEXT("open64", int (*Real)(const char*, int, ...));
  noteOpen(writes(flags), "open", AT_FDCWD, path);
  return real(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  int mode = modeOf(flags, args);
  va_end(args);
  NEXT("openat", int (*Real)(int, const char*, int, ...));
  noteOpen(writes(flags), "openat", dirfd, path);
  return real(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  int mode = modeOf(flags, args);
  va_end(args);
  NEXT("openat64", int (*Real)(int, const char*, int, ...));
  noteOpen(writes(flags), "openat", dirfd, path);
  return real(dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
  NEXT("creat", int (*Real)(const char*, mode_t));
  note("creat", AT_FDCWD, path);
  return real(path, mode);
}

/* "r+" and "ab" count as writing, "rb" as reading; a null mode counts as reading. */
static int fopenWrites(const char* mode) { return mode && strpbrk(mode, "wa+") != NULL; }

FILE* fopen(const char* path, const char* mode) {
  NEXT("fopen", FILE* (*Real)(const char*, const char*));
  noteOpen(fopenWrites(mode), "fopen", AT_FDCWD, path);
  return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  NEXT("fopen64", FILE* (*Real)(const char*, const char*));
  noteOpen(fopenWrites(mode), "fopen", AT_FDCWD, path);
  return real(path, mode);
}

FILE* freopen(const char* path, const char* mode, FILE* stream) {
  NEXT("freopen", FILE* (*Real)(const char*, const char*, FILE*));
  /* A null path asks for a new mode on the same stream, so there is no name to note. */
  if (path && fopenWrites(mode)) note("freopen", AT_FDCWD, path);
  return real(path, mode, stream);
}

int mkdir(const char* path, mode_t mode) {
  NEXT("mkdir", int (*Real)(const char*, mode_t));
  note("mkdir", AT_FDCWD, path);
  return real(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
  NEXT("mkdirat", int (*Real)(int, const char*, mode_t));
  note("mkdirat", dirfd, path);
  return real(dirfd, path, mode);
}

int rmdir(const char* path) {
  NEXT("rmdir", int (*Real)(const char*));
  note("rmdir", AT_FDCWD, path);
  return real(path);
}

int unlink(const char* path) {
  NEXT("unlink", int (*Real)(const char*));
  note("unlink", AT_FDCWD, path);
  return real(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
  NEXT("unlinkat", int (*Real)(int, const char*, int));
  /* Covers folders as well, since AT_REMOVEDIR in flags makes this call act as rmdir. */
  note("unlinkat", dirfd, path);
  return real(dirfd, path, flags);
}

int remove(const char* path) {
  NEXT("remove", int (*Real)(const char*));
  note("remove", AT_FDCWD, path);
  return real(path);
}

int rename(const char* from, const char* to) {
  NEXT("rename", int (*Real)(const char*, const char*));
  /* Both names are noted, because a rename changes the folder it leaves as well as the one it
     enters. */
  note("rename", AT_FDCWD, from);
  note("rename", AT_FDCWD, to);
  return real(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to) {
  NEXT("renameat", int (*Real)(int, const char*, int, const char*));
  note("renameat", fromfd, from);
  note("renameat", tofd, to);
  return real(fromfd, from, tofd, to);
}

int link(const char* from, const char* to) {
  NEXT("link", int (*Real)(const char*, const char*));
  /* Only the new name is noted; the existing file's name stays where it is. */
  note("link", AT_FDCWD, to);
  return real(from, to);
}

int symlink(const char* target, const char* path) {
  NEXT("symlink", int (*Real)(const char*, const char*));
  /* The target is merely text stored in the link, so it is left out of the record. */
  note("symlink", AT_FDCWD, path);
  return real(target, path);
}

int truncate(const char* path, off_t length) {
  NEXT("truncate", int (*Real)(const char*, off_t));
  note("truncate", AT_FDCWD, path);
  return real(path, length);
}

int mkstemp(char* pattern) {
  NEXT("mkstemp", int (*Real)(char*));
  /* Noted before the real call fills the pattern in, so the record shows the XXXXXX and not the
     final name. */
  note("mkstemp", AT_FDCWD, pattern);
  return real(pattern);
}

int mkostemp(char* pattern, int flags) {
  NEXT("mkostemp", int (*Real)(char*, int));
  note("mkostemp", AT_FDCWD, pattern);
  return real(pattern, flags);
}

int mkstemps(char* pattern, int suffix) {
  NEXT("mkstemps", int (*Real)(char*, int));
  note("mkstemps", AT_FDCWD, pattern);
  return real(pattern, suffix);
}

char* mkdtemp(char* pattern) {
  NEXT("mkdtemp", char* (*Real)(char*));
  note("mkdtemp", AT_FDCWD, pattern);
  return real(pattern);
}

FILE* tmpfile(void) {
  NEXT("tmpfile", FILE* (*Real)(void));
  const char* folder = getenv("TMPDIR");
  /* The caller never learns a file name, so a folder stands in the record: TMPDIR if set and not
     empty, else /tmp. */
  note("tmpfile", AT_FDCWD, folder && *folder ? folder : "/tmp");
  return real();
}
