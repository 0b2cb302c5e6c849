#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Replaces `path` with `contents` so that a crash at any moment leaves either the old file or
// the new one, never a mix: the text goes to `path`.tmp in the same folder, is flushed to the
// disk, renamed over the old file, and the folder is flushed so the rename itself is kept.
// Returns false with a reason in `error` when any step fails; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string& error);

// The temporary file WriteFileAtomically writes first.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

}  // namespace engine
