#pragma once

#include <QString>

#include <functional>

// What the member operations ask of the main window once tables changed. Every hook may be empty
// (arvelle-cli, tests).
struct MemberListHooks {
    // Count label, list hint and the member pick-lists.
    std::function<void()> refreshMemberList;
    // The camera pick-list, after a member's cameras went.
    std::function<void()> refreshCameraPickList;
    // The entry list's count and flagged-count captions, after a member's entries went.
    std::function<void()> refreshEntryList;
    // While the additional-images set is shown, the entries and cameras files are left unsaved.
    bool additionalImagesShown = false;
    // Moves one image file to the desktop's trash; false when there is none or the move failed. Empty:
    // QFile::moveToTrash.
    std::function<bool(const QString& path)> trashFile;
};
