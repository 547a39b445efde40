/*
 * Holds a save folder for one process through a non-blocking flock on a file inside it. Take opens
 * or creates the file, locks it and only then writes its process ID, so a refused attempt leaves
 * the holder's ID readable. The open descriptor carries the lock: moving a FolderLock hands it on,
 * and closing it gives the folder up. The file stays on disk, so its presence alone does not mean
 * the folder is taken.
 */
#include "runtime/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace rt {
namespace {

// The process ID the holder wrote, or "unknown" while it has not yet.
std::string HolderOf(int descriptor) {
    char text[24] = {};
    const ssize_t read = pread(descriptor, text, sizeof text - 1, 0);
    std::string pid(text, read > 0 ? static_cast<std::size_t>(read) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "unknown" : pid;
}

bool WritePid(int descriptor) {
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first, or a shorter ID would keep the tail of a longer one: 97 written over 41823
    // would leave a second line, 23.
    return ftruncate(descriptor, 0) == 0 &&
           pwrite(descriptor, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

}  // namespace

Result<FolderLock> FolderLock::Take(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps the descriptor out of programs started by exec; an inherited one would hold
    // the lock after this process ends.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
        return Result<FolderLock>::Failure("the save folder " + folder.string() + " cannot be written to (" +
                                           std::strerror(errno) +
                                           "); make it writable, or play on another --save-dir");
    }
    if (descriptor < 0) {
        return Result<FolderLock>::Failure("cannot open the lock file " + file.string() + ": " +
                                           std::strerror(errno));
    }
    // Owns the descriptor from here on, so the failure returns below close it.
    FolderLock lock(descriptor);
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return Result<FolderLock>::Failure(
                "the save folder " + folder.string() + " is in use by another copy of the game (process " +
                HolderOf(descriptor) + "); close it first, or play on another --save-dir");
        }
        return Result<FolderLock>::Failure("cannot lock the save folder " + folder.string() + ": " +
                                           std::strerror(errno));
    }
    // The process ID only names the holder in the message above; the lock works without it.
    (void)WritePid(descriptor);
    return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    // A self-move would otherwise close the descriptor and keep its number.
    if (this != &other) {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace rt
