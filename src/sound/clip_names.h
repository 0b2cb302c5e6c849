/*
 * Names the clips for which BuildSoundController makes one audio source each, with effects and
 * music kept apart. The same string becomes the object's name and its clip, and SoundController
 * finds a source by exact comparison, so a name changed here must change wherever it is requested.
 * The array sizes are written out: a name too many does not compile, while one too few leaves a
 * null entry that the build loop would pass on as a name.
 */
#pragma once
#include <array>

namespace Scuffleton {

// The sound controller's sources, one per clip, each named after its clip.
inline constexpr std::array<const char*, 14> kEffectClipNames = {"button",
                                                                 "win",
                                                                 "lose",
                                                                 "go",
                                                                 "count",
                                                                 "out",
                                                                 "game1_bochay",
                                                                 "game2_dalan",
                                                                 "game3_chimcanhcut",
                                                                 "game4_boomno",
                                                                 "game5_khoan",
                                                                 "game6_cauthuchay",
                                                                 "game7_banten",
                                                                 "game8_attack"};

// The music sources are created in this order under their own parent, and follow the music level
// instead of the effect level.
inline constexpr std::array<const char*, 9> kMusicClipNames = {
    "music_menu",  "music_game1", "music_game2", "music_game3", "music_game4",
    "music_game5", "music_game6", "music_game7", "music_game8"};

}  // namespace Scuffleton
