#pragma once
// What the product's updates wrote into its folder, which the installer's
// record of the product does not hold. Each block of an update ends by
// moving its own archive in beside the files it carried, spent: the archive
// then holds its manifest alone, and the manifest names those files. So a
// spent archive in the installed folder tells what its update wrote there,
// and nothing else is taken: a file a person put there is named by no
// manifest.

#include <string>
#include <vector>

namespace VRQ {
namespace Setup {

// The files below `folder` (a POSIX path) that the spent archives there
// name, each archive after its files; absolute POSIX paths. A name that
// would lead out of its archive's folder is left out.
std::vector<std::string> filesUpdatesWrote(const std::string& folder);

// The files the updates wrote, moved out of the installer's way before it
// removes the product, with the folders that left empty (never the
// installed folder itself: whether it goes is the installer's call, as
// after a product never updated). A removal that fails gets them back
// (putBack); one that succeeds lets them go (drop), or the destructor does.
class UpdateLeftovers {
 public:
  // `installedFolder`: where the product lies; `holdFolder`: a private
  // folder of this run to keep them in meanwhile.
  UpdateLeftovers(const std::wstring& installedFolder, const std::wstring& holdFolder);
  ~UpdateLeftovers();
  UpdateLeftovers(const UpdateLeftovers&) = delete;
  UpdateLeftovers& operator=(const UpdateLeftovers&) = delete;

  // The number of files moved aside.
  int takeAside();
  void putBack();
  void drop();

 private:
  std::string root_;
  std::string hold_;
  // Relative to both folders, in the order moved.
  std::vector<std::string> moved_;
  // Absolute, in the order removed.
  std::vector<std::string> removedFolders_;
};

}  // namespace Setup
}  // namespace VRQ
