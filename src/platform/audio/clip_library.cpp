/*
 * Holds clips by name and makes their samples on demand: Find fills them in, FindUnmade leaves
 * them alone.
 */
#include "platform/audio/clip_library.h"

#include "platform/audio/music_loops.h"
#include "platform/audio/sound_effects.h"
#include "platform/audio/synth.h"

namespace engine {

ClipLibrary ClipLibrary::Standard() {
    // Synthesis is deterministic, so one set serves every engine of the process.
    static const ClipLibrary kStandard = [] {
        ClipLibrary lib;
        Synth::Deferral later;  // each clip's samples when they are first needed
        for (Clip& c : SynthesiseEffects()) lib.Add(std::move(c));
        for (Clip& c : SynthesiseMusic()) lib.Add(std::move(c));
        return lib;
    }();
    // Returns a copy with its own map but shared clips.
    return kStandard;
}

void ClipLibrary::Add(Clip clip) {
    // Copied first, because clip.name is moved away with the clip.
    std::string name = clip.name;
    // A new pointer rather than an overwritten clip, so other library copies keep the old one.
    clips_[name] = std::make_shared<Clip>(std::move(clip));
}

const Clip* ClipLibrary::Find(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Clip& c = *it->second;
    if (c.synthesise) {
        c.samples = c.synthesise();
        // Cleared after the samples are stored: it marks them as made, and length() then counts
        // them instead of using frames.
        c.synthesise = nullptr;
    }
    return &c;
}

const Clip* ClipLibrary::FindUnmade(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine
