#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Replaces `path` with `contents` so that a crash at any moment leaves either the old file or
// the new one, never a mix: the text goes to a temporary file in the same folder, is flushed to the
// disk, renamed over the old file, and the folder is flushed so the rename itself is kept.
// The temporary file has a name of its own per write (`path`.tmp-XXXXXX, see
// TemporaryPrefixFor), so two processes saving the same file never share one, and nothing
// left at a fixed name can block a save. A new file gets the folder's usual permissions; a
// replaced one keeps its own.
// Returns false with a reason in `error` when any step fails; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string& error);

// What the name of every temporary file WriteFileAtomically writes for `path` starts with.
std::filesystem::path TemporaryPrefixFor(const std::filesystem::path& path);

}  // namespace engine
