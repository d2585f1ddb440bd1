#pragma once
// Whether a zip entry may be written below the folder an archive is
// extracted into. Archives come from outside; an entry must never land
// outside that folder, through its name or through a link.

#include <string>

namespace ZipEntryNames {

// False for a name that is empty, begins with a separator or a drive
// ("C:"), or has a ".." component (with either separator).
bool staysInside(const std::string& name);

// True when the entry's external attributes (Unix mode in the high word)
// make it a symbolic link.
bool isLinkEntry(unsigned long externalAttributes);

// True when `target`, below `folder` (which ends in "/"), would be written
// through a link already present there: any folder between them, or the
// target itself. Links are never followed.
bool passesThroughLink(const std::string& folder, const std::string& target);

// The three checks together: whether the entry `name`, with its external
// attributes, may be written to `target`. `folder` (ending in "/") is where
// it must stay, empty when the caller chose the target itself.
bool mayWrite(const std::string& name, unsigned long externalAttributes, const std::string& folder,
              const std::string& target);

}  // namespace ZipEntryNames
