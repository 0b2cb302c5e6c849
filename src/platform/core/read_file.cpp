/*
 * Reads a regular file whole into a string, turning whatever stopped it into a status and a
 * reason, and parses JSON text with the parser's exceptions turned into a reason too. ReadFile
 * checks the opened descriptor, not the path, so type, size and bytes all belong to the same file.
 */
#include "platform/core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

FileRead Failed(FileRead::Status status, int error) {
    FileRead r;
    r.status = status;
    r.error = error;
    r.reason = std::strerror(error);
    return r;
}

FileRead TooLarge(std::size_t maxBytes) {
    FileRead r;
    r.status = FileRead::Status::TooLarge;
    r.reason = "larger than " + std::to_string(maxBytes) + " bytes";
    return r;
}

}  // namespace

FileRead ReadFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK: a named pipe with no writer must not hang the launch.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Failed(errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Unreadable,
                      errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Kept before close, which may overwrite errno.
        int e = errno;
        ::close(fd);
        return Failed(FileRead::Status::Unreadable, e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        // A folder gets the system's own words; a pipe or device has no errno to give, so error
        // stays 0 and the reason is replaced.
        FileRead r = Failed(FileRead::Status::Unreadable, S_ISDIR(st.st_mode) ? EISDIR : 0);
        if (!S_ISDIR(st.st_mode)) r.reason = "not a regular file";
        return r;
    }
    // The limit itself still fits: with maxBytes 10, a file of 10 bytes is read and one of 11 is
    // refused.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return TooLarge(maxBytes);
    }
    // A regular file never blocks; reads are plain from here.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FileRead r;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal came before any byte was read, so nothing is lost by asking again.
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return Failed(FileRead::Status::Unreadable, e);
        }
        if (n == 0) break;
        r.text.append(buf, static_cast<size_t>(n));
        // The file grew while it was read.
        if (r.text.size() > maxBytes) {
            ::close(fd);
            return TooLarge(maxBytes);
        }
    }
    ::close(fd);
    return r;
}

// A failed parse throws before the assignment, so `doc` keeps its old value; `why` is written only
// on failure.
bool ParseJsonText(const std::string& text, nlohmann::json* doc, std::string* why) {
    if (text.find('\0') != std::string::npos) {
        *why = "is not valid JSON: it holds a NUL byte";
        return false;
    }
    try {
        *doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a number too large to hold is out_of_range
        *why = std::string("is not valid JSON: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace engine
