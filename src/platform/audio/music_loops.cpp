#include "platform/audio/music_loops.h"

#include <array>

#include "platform/audio/synth.h"

namespace engine {

namespace {

using Wave = Synth::Wave;
using Tone = Synth::Tone;

constexpr int R = 100;     // rest
constexpr int H = 101;     // hold the previous note
constexpr int kSteps = 8;  // eighth notes per bar
constexpr int kBars = 4;
// Soft square waves need no more than this; half the effects' rate halves the start-up cost.
constexpr int kMusicRate = 22050;

using Bar = std::array<int, kSteps>;
using Line = std::array<Bar, kBars>;

// Melodies in scale steps above the bar's chord root, so every line fits any progression.
constexpr std::array<Line, 4> kMelodies = {{
    // gentle
    {{{4, H, H, 2, 0, H, 2, H},
      {4, H, 5, 4, 2, H, H, R},
      {0, H, 2, 4, 7, H, 4, H},
      {2, H, H, 1, 0, H, H, R}}},
    // driving
    {{{0, R, 0, 2, 4, R, 2, 0},
      {4, R, 4, 5, 4, 2, 0, R},
      {7, H, 4, H, 5, 4, 2, 0},
      {1, H, 2, H, 0, H, R, R}}},
    // bouncy
    {{{0, 2, 4, 7, H, 4, 2, H},
      {0, 2, 4, 5, H, 4, 2, H},
      {7, H, 5, 4, 2, H, 4, H},
      {2, 1, 0, H, -1, H, 0, R}}},
    // call and answer
    {{{4, H, R, 4, 5, 4, 2, H},
      {0, H, R, 0, 2, H, 4, H},
      {4, H, R, 4, 5, 7, 5, 4},
      {2, H, 1, H, 0, H, H, R}}},
}};

struct Groove {
    Bar bass;
    const char* kick;
    const char* snare;
    const char* hat;
};

constexpr std::array<Groove, 4> kGrooves = {{
    {{0, H, H, R, 4, H, H, R}, "x...x...", "........", "..x...x."},  // gentle
    {{0, 7, 0, 7, 0, 7, 0, 7}, "x...x...", "..x...x.", "xxxxxxxx"},  // driving
    {{0, R, 0, 4, R, 4, 7, 4}, "x....x..", "..x...x.", ".x.x.x.x"},  // bouncy
    {{0, H, 4, H, 0, H, 4, H}, "x.x.x.x.", "..x...x.", ".x.x.x.x"},  // march
}};

struct Song {
    const char* name;
    int root;  // MIDI note of the tonic; the lead plays an octave above, the bass an octave below
    bool minor;
    float bpm;
    std::array<int, kBars> chords;  // scale degree of each bar's chord (0 = tonic)
    int melody;
    int groove;
    float duty;  // the lead's pulse width: 0.5 round, 0.25 nasal, 0.125 thin
    bool arp;
};

constexpr std::array<Song, 9> kSongs = {{
    {"music_menu", 60, false, 112, {0, 5, 3, 4}, 0, 0, 0.5f, true},
    {"music_game1", 57, true, 150, {0, 5, 2, 6}, 1, 1, 0.25f, false},
    {"music_game2", 55, false, 132, {0, 3, 4, 3}, 2, 2, 0.5f, true},
    {"music_game3", 62, false, 120, {0, 4, 5, 3}, 3, 2, 0.125f, true},
    {"music_game4", 62, true, 140, {0, 3, 0, 4}, 1, 3, 0.25f, false},
    {"music_game5", 65, false, 128, {0, 2, 3, 4}, 0, 1, 0.25f, true},
    {"music_game6", 58, false, 144, {0, 3, 0, 4}, 2, 1, 0.5f, false},
    {"music_game7", 64, true, 124, {0, 6, 5, 6}, 3, 2, 0.25f, true},
    {"music_game8", 60, true, 156, {0, 5, 2, 6}, 2, 1, 0.125f, true},
}};

// Semitones above the tonic of a scale step (any integer, octaves folded).
int Semitones(int degree, bool minor) {
    static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    int step = degree - octave * 7;
    return octave * 12 + (minor ? kMinor : kMajor)[step];
}

// Plays one bar-pattern line of notes; `pitch` maps a pattern value to a MIDI note.
template <class Pitch>
void PlayBar(Synth& s, const Tone& tone, const Bar& bar, double barStart, double eighth,
             double gate, Pitch pitch) {
    for (int i = 0; i < kSteps; ++i) {
        int v = bar[static_cast<size_t>(i)];
        if (v == R || v == H) continue;
        int len = 1;
        while (i + len < kSteps && bar[static_cast<size_t>(i + len)] == H) ++len;
        s.Note(tone, barStart + i * eighth, len * eighth * gate, Synth::Midi(float(pitch(v))));
    }
}

Clip Render(const Song& song) {
    const double eighth = 30.0 / song.bpm;
    const double barLen = eighth * kSteps;
    Synth s(barLen * kBars, kMusicRate);

    Tone lead;
    lead.wave = Wave::Square;
    lead.duty = song.duty;
    lead.amp = 0.2f;
    lead.attack = 0.005f;
    lead.decay = 0.15f;
    lead.sustain = 0.55f;
    lead.release = 0.05f;

    Tone bass;
    bass.wave = Wave::Triangle;
    bass.amp = 0.32f;
    bass.attack = 0.004f;
    bass.decay = 0.3f;
    bass.sustain = 0.7f;
    bass.release = 0.03f;

    Tone arp;
    arp.wave = Wave::Square;
    arp.duty = 0.125f;
    arp.amp = 0.05f;
    arp.attack = 0.002f;
    arp.decay = 0.04f;
    arp.sustain = 0.3f;
    arp.release = 0.01f;

    Tone kick;
    kick.wave = Wave::Triangle;
    kick.amp = 0.45f;
    kick.attack = 0.001f;
    kick.decay = 0.04f;
    kick.sustain = 0.0f;
    kick.release = 0.02f;

    Tone snare;
    snare.wave = Wave::Noise;
    snare.amp = 0.18f;
    snare.attack = 0.001f;
    snare.decay = 0.05f;
    snare.sustain = 0.0f;
    snare.release = 0.03f;

    Tone hat = snare;
    hat.amp = 0.06f;
    hat.decay = 0.012f;
    hat.release = 0.01f;

    const Groove& groove = kGrooves[static_cast<size_t>(song.groove)];
    const Line& melody = kMelodies[static_cast<size_t>(song.melody)];
    for (int b = 0; b < kBars; ++b) {
        const double at = b * barLen;
        const int chord = song.chords[static_cast<size_t>(b)];
        // Chords high in the scale are voiced below the tonic so the lines stay in range.
        const int leadChord = chord >= 4 ? chord - 7 : chord;
        const int bassChord = chord >= 5 ? chord - 7 : chord;
        PlayBar(s, lead, melody[static_cast<size_t>(b)], at, eighth, 0.92,
                [&](int v) { return song.root + 12 + Semitones(leadChord + v, song.minor); });
        PlayBar(s, bass, groove.bass, at, eighth, 0.9,
                [&](int v) { return song.root - 12 + Semitones(bassChord + v, song.minor); });
        if (song.arp) {
            static constexpr int kArp[4] = {0, 2, 4, 7};
            for (int i = 0; i < kSteps * 2; ++i)
                s.Note(
                    arp, at + i * eighth * 0.5, eighth * 0.4,
                    Synth::Midi(float(song.root + Semitones(bassChord + kArp[i % 4], song.minor))));
        }
        for (int i = 0; i < kSteps; ++i) {
            const double t = at + i * eighth;
            if (groove.kick[i] == 'x') s.Note(kick, t, 0.12, 150, 45);
            if (groove.snare[i] == 'x') s.Note(snare, t, 0.14, 6000, 3000);
            if (groove.hat[i] == 'x') s.Note(hat, t, 0.035, 14000);
        }
    }
    s.Smooth(true);
    // Music sits below the effects.
    return s.Finish(song.name, 0.5f);
}

}  // namespace

std::vector<Clip> SynthesiseMusic() {
    std::vector<Clip> out;
    out.reserve(kSongs.size());
    for (const Song& song : kSongs) out.push_back(Render(song));
    return out;
}

}  // namespace engine
