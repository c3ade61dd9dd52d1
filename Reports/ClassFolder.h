#pragma once

#include <QString>
#include <vector>

namespace litrion {

// One entry of a folder handed to grade: an algorithm to mark, or a name that is left
// out and why, so that no pupil's file goes missing from the report without a word.
struct FolderEntry {
    QString path;     // the folder's path, then the name exactly as the file system has it
    QString skipped;  // empty: mark it; otherwise why it is not marked
};

struct FolderListing {
    std::vector<FolderEntry> entries;  // in name order
    QString failure;                   // why the folder could not be read; empty when it was
};

// Every entry of `folder` but "." and "..". Algorithms (.lprg) are marked, links among
// them too when they lead to a file inside the folder; a link is never followed out of
// the folder, where it could put any file of the computer into the report. Sub-folders
// are not entered.
FolderListing listClassFolder(const QString& folder);

} // namespace litrion
