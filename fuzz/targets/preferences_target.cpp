#include <cmath>
#include <string>

#include "check.h"
#include "platform/prefs/preferences_store.h"
#include "targets.h"

namespace fuzz_targets {

namespace {

// The game's keys and ranges (as the launch sets them).
struct Key {
    const char* name;
    double min, max;
};
constexpr Key kKeys[] = {
    {"level", 0, 1000000}, {"Key_Music_Volume", 0, 4}, {"Key_Sound_Volume", 0, 4}};

void SetRanges(engine::PreferencesStore& store) {
    for (const Key& k : kKeys) store.SetRange(k.name, k.min, k.max);
}

}  // namespace

int Preferences(const std::uint8_t* data, std::size_t size) {
    const auto dir = ScratchFolder("prefs");
    const auto path = dir / "prefs.json";
    WriteInput(path, data, size);

    int level = 0;
    float music = 0, sound = 0;
    bool saved = false;
    {
        engine::PreferencesStore store(path);
        SetRanges(store);
        // Whatever the file held, what the game reads is in range.
        level = store.GetInt("level", 0);
        music = store.GetFloat("Key_Music_Volume", 4);
        sound = store.GetFloat("Key_Sound_Volume", 4);
        FUZZ_CHECK(level >= 0 && level <= 1000000);
        FUZZ_CHECK(std::isfinite(music) && music >= 0 && music <= 4);
        FUZZ_CHECK(std::isfinite(sound) && sound >= 0 && sound <= 4);
        // A bad file is never overwritten while it is in the way: it was moved aside (and a
        // copy kept) or the store refuses to save.
        const bool bad = !store.warnings().empty();
        store.SetInt("level", level + 1 <= 1000000 ? level + 1 : level);
        store.SetFloat("Key_Music_Volume", music);
        saved = store.Save();
        if (bad && saved) FUZZ_CHECK(std::filesystem::exists(dir / "prefs.json.corrupt-1"));
        level = store.GetInt("level", 0);
    }
    if (saved) {
        // What was saved reads back the same, without a warning.
        engine::PreferencesStore again(path);
        SetRanges(again);
        FUZZ_CHECK(again.warnings().empty());
        FUZZ_CHECK(again.GetInt("level", -1) == level);
        FUZZ_CHECK(again.GetFloat("Key_Music_Volume", -1) == music);
        FUZZ_CHECK(again.GetFloat("Key_Sound_Volume", 4) == sound);
    }
    return 0;
}

}  // namespace fuzz_targets
