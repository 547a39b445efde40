#pragma once
// A disk that fills up on demand, under every SQLite database a test opens while it lives: it becomes
// SQLite's default file layer and passes everything to the real one, until Fill(). From then on every write
// and every growth of a file is refused with SQLITE_FULL, as a full file system refuses them, until
// Free(). With OpenReadOnly(true), databases opened afterwards are opened read-only, as a file or a mount
// the game may not write to is.

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace rt::testing {

class FailingDisk {
public:
    FailingDisk() : real_(sqlite3_vfs_find(nullptr)) {
        if (!real_) throw std::runtime_error("SQLite has no file layer to wrap");
        vfs_ = *real_;
        vfs_.pNext = nullptr;
        vfs_.zName = "failing-disk";
        vfs_.pAppData = this;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &FailingDisk::Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void Fill() { full_ = true; }
    void Free() { full_ = false; }
    void OpenReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Writes refused since the disk was made.
    int refusedWrites() const { return refused_; }

private:
    // The file SQLite sees: the real layer's file follows it in the same allocation.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        FailingDisk* disk;
    };

    static FailingDisk& Of(sqlite3_vfs* vfs) { return *static_cast<FailingDisk*>(vfs->pAppData); }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        FailingDisk& disk = Of(vfs);
        File& wrapped = Of(file);
        wrapped.real = reinterpret_cast<sqlite3_file*>(&wrapped + 1);
        wrapped.disk = &disk;
        wrapped.base.pMethods = nullptr;
        if (disk.readOnly_ && (flags & SQLITE_OPEN_MAIN_DB)) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int code = disk.real_->xOpen(disk.real_, name, wrapped.real, flags, outFlags);
        if (wrapped.real->pMethods) wrapped.base.pMethods = &kMethods;
        return code;
    }

    // The one place writes are refused.
    static bool Refuses(sqlite3_file* file) {
        FailingDisk& disk = *Of(file).disk;
        if (!disk.full_) return false;
        ++disk.refused_;
        return true;
    }

    static int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
    }
    static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        if (Refuses(file)) return SQLITE_FULL;
        return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        return Real(file)->pMethods->xTruncate(Real(file), size);
    }
    static int Sync(sqlite3_file* file, int flags) { return Real(file)->pMethods->xSync(Real(file), flags); }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        return Real(file)->pMethods->xFileSize(Real(file), size);
    }
    static int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
    static int Unlock(sqlite3_file* file, int level) {
        return Real(file)->pMethods->xUnlock(Real(file), level);
    }
    static int CheckReservedLock(sqlite3_file* file, int* out) {
        return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
    }
    static int FileControl(sqlite3_file* file, int op, void* arg) {
        // Growing a file ahead of its writes is a write too.
        if (op == SQLITE_FCNTL_SIZE_HINT && Refuses(file)) return SQLITE_FULL;
        return Real(file)->pMethods->xFileControl(Real(file), op, arg);
    }
    static int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
    static int DeviceCharacteristics(sqlite3_file* file) {
        return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
    }
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
        return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
        return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
    }
    // No memory-mapped reads: every page goes through Read.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        &Close,
        &Read,
        &Write,
        &Truncate,
        &Sync,
        &FileSize,
        &Lock,
        &Unlock,
        &CheckReservedLock,
        &FileControl,
        &SectorSize,
        &DeviceCharacteristics,
        &ShmMap,
        &ShmLock,
        &ShmBarrier,
        &ShmUnmap,
        &Fetch,
        &Unfetch,
    };

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    std::atomic<bool> full_{false};
    std::atomic<bool> readOnly_{false};
    std::atomic<int> refused_{0};
};

}  // namespace rt::testing
