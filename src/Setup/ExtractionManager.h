#pragma once
// Setup's payloads: the "BINARY" resources it carries are written on demand
// into one private temporary folder, which goes with everything in it when
// the process ends.

#include <kernel/base.h>

#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "Setup/SetupExceptions.h"

namespace VRQ {

class Unzipper;

namespace Setup {

class PropertyPage;

// The resources and their ids.
namespace Resources {
enum Enum {
  SetupFiles = 130,
  VrqFiles = 131,
  GdiPlus = 132,
  InstMsi9x = 133,
  InstMsiNt = 134,
  PrepareDialogTemplate = 135,
  MsXml3 = 137,
  IsScript = 138,
  ShlWapi = 139
};
}  // namespace Resources

// A file entry as unpacked: its name, its size and the CRC that its
// inflating checked.
struct UnpackedEntry {
  std::string name;
  unsigned long size = 0;
  unsigned long crc = 0;
};

class ExtractionManager {
 public:
  // Made on the first call, which makes the temporary folder; throws
  // CreateTempPathException (and the next call tries again).
  static ExtractionManager& instance();
  // Ends the instance as the process's end does (tests start again).
  static void destroyInstance();

  virtual ~ExtractionManager();

  std::wstring extractGdiPlus();
  std::wstring extractShlWapi();
  std::wstring extractIsScript();
  std::wstring extractMsXml3();
  std::wstring extractVRQZipFile();
  // For a run that will install without asking: the product files are
  // unpacked on a thread of their own while start-up goes on, read in place
  // from the program's resource rather than written out first, into the
  // setup files' folder (the temporary folder). When an entry would land
  // where a setup file does, they wait for extractSetupFiles, which they
  // then overwrite as at the install. takeVRQFilesUnpackedAhead gives what
  // came of it.
  void beginUnpackingVRQFiles();
  // Whether such an unpacking waits to be taken.
  bool unpacksVRQFilesAhead() const;
  // Waits for it: true when every entry lies unpacked (`unpacked` filled as
  // extractAll fills it); false when the archive could not be opened or an
  // entry failed; ExtractBinaryException when the resource is missing, and
  // whatever the unpacking threw, thrown here.
  bool takeVRQFilesUnpackedAhead(std::vector<UnpackedEntry>* unpacked);
  // By the Windows version class of the prerequisite check.
  std::wstring extractInstMsi(int windowsVersion);
  // Writes and unpacks the setup files; their folder.
  std::wstring extractSetupFiles();

  std::wstring getSetupFilesPath() const { return setupFilesPath_; }
  std::wstring getTempPath() const { return tempPath_; }
  bool deleteSetupFiles();
  bool deleteVRQZipFile();
  // The same on a thread of its own: freeing 14 MB of blocks takes a while
  // that the installer's run need not wait for. Done before the folder goes
  // or the zip is written again.
  void deleteVRQZipFileAside();
  // Until such a deletion is done.
  void waitForDeletion();

  HMODULE loadGdiPlus();
  HMODULE loadShlWapi();
  void freeGdiPlus();
  void freeShlWapi();

  ExtractionManager(const ExtractionManager&) = delete;
  ExtractionManager& operator=(const ExtractionManager&) = delete;

 private:
  ExtractionManager();
  std::wstring extract(int resourceId, const wchar_t* fileName, std::wstring& field);

  std::wstring tempPath_;
  std::wstring gdiplusFile_;
  std::wstring shlWapiFile_;
  std::wstring setupFilesPath_;
  std::wstring payloadZipFile_;
  std::wstring instMsiFile_;
  std::wstring isScriptFile_;
  std::wstring msXml3File_;
  HMODULE gdiplusModule_;
  HMODULE shlWapiModule_;
  // Held on the temporary folder while the run lives.
  int tempLock_;
  std::thread deletion_;
  struct Ahead;
  std::unique_ptr<Ahead> ahead_;
  // Waits for the unpacking begun ahead; with `stop`, one still waiting for
  // the setup files unpacks nothing.
  void endAhead(bool stop);

};

// A new private folder (mode 0700) under the user's temporary-files
// folder, its path ending with a separator, and `lock` the descriptor that
// marks it as in use until it is closed; false when none could be made.
// Folders of earlier runs that ended without removing theirs (killed) go
// first.
bool createTempPath(std::wstring& path, int& lock);
// One resource of the running program written to a new file in one write.
bool extractBinaryResource(int resourceId, const std::string& path);
// Every entry of a zip file below `destination`.
bool unzip(const std::wstring& zipFile, const std::wstring& destination);
// Whether an entry of one archive lands where the other puts a file or a
// folder, as when both are unpacked into one folder (folders both make are
// no meeting); true when not every name could be read. Leaves both on
// their first entry.
bool archivesShareAPath(Unzipper& one, Unzipper& other);
// Every entry of an opened zip below `destination`, reporting to the page;
// the file entries unpacked into `unpacked` when given. Entries are shared
// out among `readers` (0: one for each processor the process may run on,
// up to four), each with a handle of its own on the archive.
bool extractAll(const std::wstring& destination, Unzipper* unzipper, PropertyPage* page,
                std::vector<UnpackedEntry>* unpacked = nullptr, int readers = 0);
// Moves the calling thread off processor `taken` when another processor it
// may run on can take it, and leaves it free to run on all of them again:
// the processor it was moved to, or -1 when it stayed.
int stepOffProcessor(int taken);
// The installer's list of the files unpacked for it ("SourceFiles.crc" in
// `folder`, "name|size|crc" lines): its repair records take these values
// rather than read every installed file again.
bool writeSourceChecksums(const std::wstring& folder, const std::vector<UnpackedEntry>& entries);

}  // namespace Setup
}  // namespace VRQ
