/*
 * Moves whole files between disk and string for SaveJson and LoadJson, reporting stream failures
 * as JsonWrapperError.
 */
#include "util/json_wrapper.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Scuffleton {

void JsonWrapper::WriteText(const std::filesystem::path& path, const std::string& text) {
    // Opening empties an existing file, so SaveJson builds its text first: a failed conversion
    // leaves the old file untouched.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw JsonWrapperError("cannot create " + path.string() + ": " + std::strerror(errno));
    out << text;
    // Closing flushes the buffer, so the check below also catches errors that show up only then.
    out.close();
    if (!out) throw JsonWrapperError("cannot write " + path.string());
}

std::string JsonWrapper::ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonWrapperError("cannot open " + path.string() + ": " + std::strerror(errno));
    std::ostringstream all;
    // An empty file gives an empty string, which LoadJson then rejects as invalid JSON.
    all << in.rdbuf();
    if (in.bad()) throw JsonWrapperError("cannot read " + path.string());
    return all.str();
}

}  // namespace Scuffleton
