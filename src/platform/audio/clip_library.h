#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace engine {

// Clips by name. The game's set is synthesised once per process (no asset files exist), each
// clip when it is first asked for with its samples, and shared by every library copy; clips
// are never changed once made, so a mixer may keep reading a clip's samples while the library
// that handed it out lives.
class ClipLibrary {
  public:
    // The game's clips: the effects ("button", "win", "lose", "go", one per hazard) and the
    // music loops ("music_menu", "music_game1" to "music_game8").
    static ClipLibrary Standard();

    // Adds a clip, replacing one of the same name.
    void Add(Clip clip);
    // The clip of that name with its samples (made now if they are not yet), or null.
    const Clip* Find(const std::string& name) const;
    // The same without making the samples: its name and length are known.
    const Clip* FindUnmade(const std::string& name) const;
    std::vector<std::string> Names() const;
    std::size_t size() const { return clips_.size(); }

  private:
    // Shared by the copies, so samples made through one serve all of them.
    std::map<std::string, std::shared_ptr<Clip>> clips_;
};

}  // namespace engine
