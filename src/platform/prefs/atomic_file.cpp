#include "platform/prefs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

std::string Reason(const std::string& what, const std::filesystem::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::filesystem::path TemporaryPrefixFor(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp-";
    return tmp;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string& error) {
    std::string name = TemporaryPrefixFor(path).string() + "XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    const std::filesystem::path tmp = name;
    if (fd < 0) {
        error = Reason("cannot create", tmp);
        return false;
    }
    // mkostemp makes the file private; give it what the old file had, or what a new file in
    // that folder would get.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Whatever the mask says, the owner must read back what it saved (the browser's file
    // system starts with a mask of 0777, which would make a new file unreadable).
    mode |= S_IRUSR | S_IWUSR;
    ::fchmod(fd, mode);
    bool ok = WriteAll(fd, contents);
    if (!ok) error = Reason("cannot write", tmp);
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot flush", tmp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close", tmp);
        ok = false;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry is on the disk.
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
