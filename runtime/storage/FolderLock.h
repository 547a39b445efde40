#pragma once
// A save folder taken by one process at a time: an exclusive lock on the folder's settings.lock file,
// which also holds the process ID of the holder, for the message another copy of the game gives. The
// system drops the lock with the process however it ends, so a killed game leaves no stale lock behind.

#include <filesystem>

#include "runtime/core/Result.h"

namespace rt {

class FolderLock {
public:
    static constexpr const char* kFileName = "settings.lock";

    // Takes `folder` (which must exist) for this process. Fails at once, naming the folder and the holder's
    // process ID, while another process holds it.
    static Result<FolderLock> Take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

}  // namespace rt
