// The file layer of the native build (tests, fuzzing, benchmarks).
#include "tools/extract-xiso/image_files.h"

#include "tools/extract-xiso/entry_name.h"
#include "tools/extract-xiso/xiso_error.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void ThrowSystemError(const std::string& what, const std::string& path) {
    throw XisoError(what + " " + path + ": " + std::strerror(errno));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

class PosixReadableFile : public ReadableFile {
public:
    PosixReadableFile(std::string path, int fd, std::uint64_t size) : path_(std::move(path)), fd_(fd), size_(size) {}

    std::uint64_t Size() const override { return size_; }

    void ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
        auto* bytes = static_cast<char*>(buffer);
        while (count > 0) {
            const ssize_t got = ::pread(fd_.get(), bytes, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) ThrowSystemError("cannot read", path_);
            if (got == 0) throw XisoError("cannot read " + path_ + ": it ends early");
            bytes += got;
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::size_t>(got);
        }
    }

private:
    std::string path_;
    FileDescriptor fd_;
    std::uint64_t size_;
};

class PosixWritableFile : public WritableFile {
public:
    PosixWritableFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    void Write(const void* data, std::size_t count) override {
        const auto* bytes = static_cast<const char*>(data);
        while (count > 0) {
            const ssize_t put = ::write(fd_.get(), bytes, count);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) ThrowSystemError("cannot write", path_);
            bytes += put;
            count -= static_cast<std::size_t>(put);
        }
    }

    void Finish() override {
        if (::close(fd_.release()) != 0) ThrowSystemError("cannot write", path_);
    }

private:
    std::string path_;
    FileDescriptor fd_;
};

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

std::unique_ptr<ReadableFile> OpenFileForReading(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowSystemError("cannot open", path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) ThrowSystemError("cannot open", path);
    if (!S_ISREG(info.st_mode)) throw XisoError("cannot open " + path + ": not a file");
    return std::make_unique<PosixReadableFile>(path, fd.release(), static_cast<std::uint64_t>(info.st_size));
}

std::unique_ptr<WritableFile> CreateFileForWriting(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) ThrowSystemError("cannot create", path);
    return std::make_unique<PosixWritableFile>(path, fd.release());
}

void MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return;
    const int reason = errno;
    if (reason == EEXIST && FolderExists(path)) return;
    errno = reason;
    ThrowSystemError("cannot create the folder", path);
}

bool FolderExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int CompareNamesOnDisk(const std::string& a, const std::string& b) {
    if (SameEntryName(a, b)) return 0;
    return EntryNameLess(a, b) ? -1 : 1;
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(path.c_str()));
    if (!dir) ThrowSystemError("cannot read the folder", path);
    std::vector<FolderEntry> entries;
    errno = 0;
    while (const dirent* found = ::readdir(dir.get())) {
        const std::string name = found->d_name;
        if (name == "." || name == "..") continue;
        const std::string child = JoinFilePath(path, name);
        struct stat info {};
        if (::stat(child.c_str(), &info) != 0) ThrowSystemError("cannot read", child);
        if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) {
            throw XisoError(child + ": neither a file nor a folder");
        }
        entries.push_back({name, S_ISDIR(info.st_mode), static_cast<std::uint64_t>(info.st_size)});
        errno = 0;
    }
    if (errno != 0) ThrowSystemError("cannot read the folder", path);
    return entries;
}
