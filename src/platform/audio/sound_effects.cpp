#include "platform/audio/sound_effects.h"

#include "platform/audio/synth.h"

namespace engine {

namespace {

using Wave = Synth::Wave;
using Tone = Synth::Tone;

// Effects peak a little below full scale, so two at once rarely clip in the mixer.
constexpr float kPeak = 0.7f;

Tone Make(Wave wave, float amp, float attack, float decay, float sustain, float release,
          float duty = 0.5f) {
    Tone t;
    t.wave = wave;
    t.amp = amp;
    t.attack = attack;
    t.decay = decay;
    t.sustain = sustain;
    t.release = release;
    t.duty = duty;
    return t;
}

// A countdown beat: a short wooden tick, lower than the start signal that follows it.
Clip Count() {
    Synth s(0.18);
    s.Note(Make(Wave::Square, 0.3f, 0.002f, 0.08f, 0.0f, 0.05f, 0.25f), 0, 0.12, Synth::Midi(69));
    s.Note(Make(Wave::Sine, 0.4f, 0.002f, 0.1f, 0.0f, 0.05f), 0, 0.14, Synth::Midi(57));
    s.Lowpass(7000, false);
    return s.Finish("count", kPeak * 0.8f);
}

// A character going out: a soft pop and a quick fall in pitch.
Clip Out() {
    Synth s(0.45);
    s.Note(Make(Wave::Noise, 0.35f, 0.001f, 0.06f, 0.0f, 0.04f), 0, 0.08, 5000, 1200);
    s.Note(Make(Wave::Square, 0.25f, 0.002f, 0.2f, 0.3f, 0.1f, 0.3f), 0.02, 0.35,
           Synth::Midi(76), Synth::Midi(52));
    s.Note(Make(Wave::Triangle, 0.35f, 0.002f, 0.2f, 0.3f, 0.1f), 0.02, 0.35, Synth::Midi(64),
           Synth::Midi(40));
    s.Lowpass(6500, false);
    return s.Finish("out", kPeak * 0.9f);
}

// A short blip that drops an octave: reads as a click without being harsh.
Clip Button() {
    Synth s(0.07);
    s.Note(Make(Wave::Square, 0.5f, 0.001f, 0.015f, 0.0f, 0.01f), 0, 0.07, 1800, 900);
    s.Note(Make(Wave::Triangle, 0.4f, 0.001f, 0.02f, 0.0f, 0.01f), 0, 0.07, 900, 600);
    s.Lowpass(9000, false);
    return s.Finish("button", kPeak * 0.85f);
}

// C major arpeggio up to the octave, the top note held.
Clip Win() {
    Synth s(1.0);
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        double at = i * 0.09;
        double len = i == 3 ? 0.6 : 0.16;
        s.Note(Make(Wave::Square, 0.3f, 0.003f, 0.25f, 0.5f, 0.08f, 0.25f), at, len,
               Synth::Midi(notes[i]));
        s.Note(Make(Wave::Triangle, 0.35f, 0.003f, 0.3f, 0.6f, 0.08f), at, len,
               Synth::Midi(notes[i] - 12));
    }
    // A fifth above the last note for a little sparkle.
    s.Note(Make(Wave::Square, 0.12f, 0.01f, 0.2f, 0.3f, 0.1f, 0.125f), 0.3, 0.6, Synth::Midi(91));
    s.Lowpass(8000, false);
    return s.Finish("win", kPeak);
}

// Three falling steps and a long sagging note: the classic "wah-wah".
Clip Lose() {
    Synth s(1.3);
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        s.Note(Make(Wave::Square, 0.25f, 0.005f, 0.2f, 0.7f, 0.04f, 0.5f), i * 0.2, 0.18,
               Synth::Midi(notes[i]));
        s.Note(Make(Wave::Triangle, 0.35f, 0.005f, 0.2f, 0.7f, 0.04f), i * 0.2, 0.18,
               Synth::Midi(notes[i] - 12));
    }
    s.Note(Make(Wave::Square, 0.25f, 0.005f, 0.5f, 0.5f, 0.2f, 0.5f), 0.6, 0.7, Synth::Midi(64),
           Synth::Midi(62));
    s.Note(Make(Wave::Triangle, 0.35f, 0.005f, 0.5f, 0.5f, 0.2f), 0.6, 0.7, Synth::Midi(52),
           Synth::Midi(50));
    s.Lowpass(6000, false);
    return s.Finish("lose", kPeak);
}

// The start signal: one bright held beep.
Clip Go() {
    Synth s(0.4);
    s.Note(Make(Wave::Square, 0.3f, 0.002f, 0.15f, 0.4f, 0.08f, 0.25f), 0, 0.4, Synth::Midi(81));
    s.Note(Make(Wave::Triangle, 0.4f, 0.002f, 0.2f, 0.5f, 0.08f), 0, 0.4, Synth::Midi(69));
    s.Lowpass(9000, false);
    return s.Finish("go", kPeak);
}

// The guard breaks into a run: quick rising steps over a whoosh.
Clip GuardRun() {
    Synth s(0.4);
    for (int i = 0; i < 3; ++i)
        s.Note(Make(Wave::Square, 0.3f, 0.002f, 0.03f, 0.0f, 0.01f, 0.125f), i * 0.08, 0.07,
               300 + i * 80.0f, 600 + i * 120.0f);
    s.Note(Make(Wave::Noise, 0.15f, 0.05f, 0.12f, 0.0f, 0.08f), 0, 0.4, 6000, 3000);
    s.Lowpass(7000, false);
    return s.Finish("game1_bochay", kPeak);
}

// A rock rolling: low rumble with bumps every few hundredths of a second.
Clip RockRoll() {
    Synth s(0.9);
    s.Note(Make(Wave::Triangle, 0.35f, 0.02f, 0.5f, 0.3f, 0.15f), 0, 0.9, 70, 50);
    for (int i = 0; i < 10; ++i)
        s.Note(Make(Wave::Noise, 0.3f - i * 0.02f, 0.002f, 0.03f, 0.0f, 0.02f), i * 0.085, 0.07,
               900, 500);
    s.Lowpass(1800, false);
    return s.Finish("game2_dalan", kPeak);
}

// Two penguin squeaks, each sliding up.
Clip Penguin() {
    Synth s(0.3);
    s.Note(Make(Wave::Square, 0.3f, 0.004f, 0.05f, 0.4f, 0.02f, 0.25f), 0, 0.09, 1000, 1600);
    s.Note(Make(Wave::Square, 0.3f, 0.004f, 0.06f, 0.4f, 0.03f, 0.25f), 0.12, 0.12, 1200, 1800);
    s.Note(Make(Wave::Triangle, 0.2f, 0.004f, 0.06f, 0.4f, 0.03f), 0.12, 0.12, 600, 900);
    s.Lowpass(8000, false);
    return s.Finish("game3_chimcanhcut", kPeak);
}

// A bomb going off: a noise burst that darkens as it fades, over a falling thump.
Clip Boom() {
    Synth s(1.0);
    s.Note(Make(Wave::Noise, 0.6f, 0.002f, 0.25f, 0.0f, 0.2f), 0, 1.0, 4000, 150);
    s.Note(Make(Wave::Triangle, 0.6f, 0.002f, 0.2f, 0.0f, 0.1f), 0, 0.5, 120, 35);
    s.Lowpass(5000, false);
    return s.Finish("game4_boomno", kPeak);
}

// A drill winding up: two detuned buzzes that beat against each other, with grit on top.
Clip Drill() {
    Synth s(0.8);
    s.Note(Make(Wave::Square, 0.22f, 0.03f, 0.0f, 1.0f, 0.12f, 0.3f), 0, 0.8, 70, 140);
    s.Note(Make(Wave::Saw, 0.18f, 0.03f, 0.0f, 1.0f, 0.12f), 0, 0.8, 72.5f, 145);
    s.Note(Make(Wave::Noise, 0.06f, 0.05f, 0.0f, 1.0f, 0.12f), 0, 0.8, 9000);
    s.Lowpass(3500, false);
    return s.Finish("game5_khoan", kPeak);
}

// A kicker dashing off: a thump, then a rising whoosh.
Clip KickerDash() {
    Synth s(0.45);
    s.Note(Make(Wave::Triangle, 0.5f, 0.001f, 0.04f, 0.0f, 0.03f), 0, 0.1, 160, 50);
    s.Note(Make(Wave::Noise, 0.22f, 0.06f, 0.2f, 0.0f, 0.1f), 0.03, 0.4, 2000, 9000);
    s.Note(Make(Wave::Triangle, 0.15f, 0.03f, 0.15f, 0.0f, 0.08f), 0.05, 0.3, 400, 900);
    s.Lowpass(8000, false);
    return s.Finish("game6_cauthuchay", kPeak);
}

// A bowstring twang and the arrow's hiss.
Clip ArrowShot() {
    Synth s(0.3);
    s.Note(Make(Wave::Triangle, 0.4f, 0.001f, 0.05f, 0.0f, 0.03f), 0, 0.2, 700, 250);
    s.Note(Make(Wave::Square, 0.15f, 0.001f, 0.03f, 0.0f, 0.02f, 0.125f), 0, 0.08, 1400, 500);
    s.Note(Make(Wave::Noise, 0.12f, 0.01f, 0.08f, 0.0f, 0.05f), 0.02, 0.28, 8000, 5000);
    s.Lowpass(9000, false);
    return s.Finish("game7_banten", kPeak);
}

// An enemy's shot: a falling zap, doubled a little sharp for width.
Clip Zap() {
    Synth s(0.25);
    s.Note(Make(Wave::Square, 0.3f, 0.001f, 0.1f, 0.2f, 0.04f, 0.5f), 0, 0.24, 1600, 180);
    s.Note(Make(Wave::Square, 0.18f, 0.001f, 0.1f, 0.2f, 0.04f, 0.25f), 0, 0.24, 1650, 190);
    s.Lowpass(7000, false);
    return s.Finish("game8_attack", kPeak);
}

}  // namespace

std::vector<Clip> SynthesiseEffects() {
    std::vector<Clip> out;
    out.push_back(Button());
    out.push_back(Win());
    out.push_back(Lose());
    out.push_back(Go());
    out.push_back(Count());
    out.push_back(Out());
    out.push_back(GuardRun());
    out.push_back(RockRoll());
    out.push_back(Penguin());
    out.push_back(Boom());
    out.push_back(Drill());
    out.push_back(KickerDash());
    out.push_back(ArrowShot());
    out.push_back(Zap());
    return out;
}

}  // namespace engine
