/*
 * Plays clips through SDL_mixer, handing out voice numbers for the sounds in progress. Play
 * converts a clip once to the device's format, caches it by content, finds a channel and ties a
 * new voice to it. `voices_` and `channelVoice_` map voices to channels and back, and must change
 * together. A voice that has ended keeps its entry until its channel is reused or its sound leaves
 * the cache. Looping is done by the mixer where it was asked for at the start, and by Advance
 * where it was switched on later.
 */
#include "platform/sdl/audio_mixer.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::sdl {

namespace {

// FreeChannel adds more when these are all taken.
constexpr int kStartChannels = 16;

int ToMixVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64; anything outside 0 to 1 is pulled to the nearer
    // end.
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Two clips with the same name may differ (made again with other settings); the content says.
std::string ClipKey(const Clip& clip) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int16_t s : clip.samples) {
        // Through the unsigned type, so a negative sample does not spread its sign over the upper
        // bits of the hash.
        h ^= std::uint16_t(s);
        h *= 1099511628211ull;
    }
    return clip.name + '\0' + std::to_string(clip.sampleRate) + '\0' +
           std::to_string(clip.samples.size()) + '\0' + std::to_string(h);
}

// While it lives, what the audio libraries underneath SDL write straight to standard error
// (ALSA's and PulseAudio's complaints about missing cards run to many lines) goes nowhere;
// the game says once, in its own words, that it plays without sound. SCUFFLETON_AUDIO_LOG=1
// keeps them, for finding out why.
class QuietAudioLibraries {
  public:
    QuietAudioLibraries() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        const char* keep = std::getenv("SCUFFLETON_AUDIO_LOG");
        if (keep && *keep && std::string(keep) != "0") return;
        // Text buffered so far belongs on the real standard error, so it goes out before the
        // switch. The switch affects the whole process: other threads' error output is lost too
        // while this object lives.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) {
            if (null >= 0) close(null);
            if (saved_ >= 0) close(saved_);
            // Tells the destructor that there is nothing to put back.
            saved_ = -1;
            return;
        }
        close(null);
#endif
    }
    ~QuietAudioLibraries() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        if (saved_ < 0) return;
        // Flushed while still pointing at /dev/null, or the libraries' buffered text would appear
        // after the restore.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
#endif
    }
    QuietAudioLibraries(const QuietAudioLibraries&) = delete;
    QuietAudioLibraries& operator=(const QuietAudioLibraries&) = delete;

  private:
    [[maybe_unused]] int saved_ = -1;  // only where stderr can be moved aside
};

}  // namespace

std::unique_ptr<Mixer> CreateSdlMixer(std::string* error) {
    // Lives until the function returns, so it covers both device attempts; failures reach the
    // caller through `error` instead.
    QuietAudioLibraries quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    // Stereo where the device has it, mono otherwise.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0 &&
        Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        if (error) *error = std::string("the audio device could not open: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Asks what was really opened, since SoundFor converts every clip to exactly this rate, format
    // and channel count.
    Mix_QuerySpec(&rate, &format, &channels);
    return std::unique_ptr<Mixer>(new SdlMixer(rate, format, channels));
}

SdlMixer::SdlMixer(int rate, std::uint16_t format, int channels)
    : rate_(rate), format_(format), outputChannels_(channels) {
    // One entry per channel, holding the voice last started there; 0 stands for none.
    channelVoice_.assign(size_t(Mix_AllocateChannels(kStartChannels)), 0);
    Mix_MasterVolume(MIX_MAX_VOLUME);
}

SdlMixer::~SdlMixer() {
    // Playback stops before the chunks go, and the chunks go before the device closes. The sample
    // buffers are freed last, with `sounds_`.
    Mix_HaltChannel(-1);
    for (auto& [key, s] : sounds_) Mix_FreeChunk(s->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlMixer::Sound* SdlMixer::SoundFor(const Clip& clip) {
    std::string key = ClipKey(clip);
    if (auto it = sounds_.find(key); it != sounds_.end()) return it->second.get();

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, Uint8(outputChannels_),
                          rate_) < 0) {
        SDL_Log("clip %s cannot be converted: %s", clip.name.c_str(), SDL_GetError());
        return nullptr;
    }
    auto sound = std::make_unique<Sound>();
    size_t inBytes = clip.samples.size() * sizeof(std::int16_t);
    // SDL converts in place and may need `len_mult` times the input size on the way, so the buffer
    // gets that room first.
    sound->data.resize(inBytes * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(sound->data.data(), clip.samples.data(), inBytes);
    size_t outBytes = inBytes;
    if (cvt.needed) {
        cvt.buf = sound->data.data();
        cvt.len = int(inBytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            SDL_Log("clip %s cannot be converted: %s", clip.name.c_str(), SDL_GetError());
            return nullptr;
        }
        outBytes = size_t(cvt.len_cvt);
    }
    sound->data.resize(outBytes);
    // One second at 44100 Hz in 16-bit stereo is 176400 bytes: 4 bytes a frame, so 176400 * 1000 /
    // (4 * 44100) = 1000 ms. The 64-bit product keeps clips beyond about 4 MB from overflowing.
    int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * outputChannels_;
    sound->milliseconds =
        std::uint32_t(std::uint64_t(outBytes) * 1000 / std::uint64_t(frameBytes * rate_));
    // The chunk points into `data` without copying it, so the vector must not be resized from here
    // on and must outlive the chunk.
    sound->chunk = Mix_QuickLoad_RAW(sound->data.data(), Uint32(outBytes));
    if (!sound->chunk) return nullptr;

    // The new sound is not in the cache yet and cannot be dropped here. Sounds still playing stay,
    // so the total may exceed the limit for a while.
    if (cachedBytes_ + outBytes > kMaxCachedBytes) DropUnplayedSounds();
    cachedBytes_ += outBytes;
    return sounds_.emplace(key, std::move(sound)).first->second.get();
}

void SdlMixer::DropUnplayedSounds() {
    // Playing also counts voices waiting for their restart, whose sound Advance will need again.
    std::vector<const Sound*> inUse;
    for (auto& [id, v] : voices_)
        if (Playing(id)) inUse.push_back(v.sound);
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        Sound* sound = it->second.get();
        if (std::find(inUse.begin(), inUse.end(), sound) != inUse.end()) {
            ++it;
            continue;
        }
        // Voices that played it are over; forget them with it.
        for (auto v = voices_.begin(); v != voices_.end();) {
            if (v->second.sound == sound) {
                channelVoice_[size_t(v->second.channel)] = 0;
                v = voices_.erase(v);
            } else {
                ++v;
            }
        }
        Mix_FreeChunk(sound->chunk);
        cachedBytes_ -= sound->data.size();
        it = sounds_.erase(it);
    }
}

int SdlMixer::FreeChannel() {
    for (int ch = 0; ch < channelCount(); ++ch) {
        if (Mix_Playing(ch)) continue;
        // A voice made looping keeps its channel between its end and its restart.
        if (auto it = voices_.find(channelVoice_[size_t(ch)]);
            it != voices_.end() && Restarting(it->second))
            continue;
        return ch;
    }
    if (channelCount() >= kMaxChannels) return -1;
    // Doubles the channels up to the limit, 16 to 32 for instance. The old count is the index of
    // the first new channel, which is idle.
    int first = channelCount();
    channelVoice_.assign(size_t(Mix_AllocateChannels(std::min(first * 2, kMaxChannels))), 0);
    // Allocation keeps the sounds on the old channels playing, and their voices with them.
    for (auto& [id, v] : voices_) channelVoice_[size_t(v.channel)] = id;
    return first < channelCount() ? first : -1;
}

int SdlMixer::Play(const Clip& clip, float volume, bool loop) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return -1;
    Sound* sound = SoundFor(clip);
    if (!sound) return -1;
    int ch = FreeChannel();
    if (ch < 0) return -1;
    // Volume first, so the sound never starts at the channel's old level.
    Mix_Volume(ch, ToMixVolume(volume));
    Mix_ExpireChannel(ch, 0);
    if (Mix_PlayChannel(ch, sound->chunk, loop ? -1 : 0) < 0) return -1;
    // The channel's former voice is over. Left in the map, its number would now stop or change the
    // new sound.
    if (int old = channelVoice_[size_t(ch)]) voices_.erase(old);
    int id = nextVoice_++;
    channelVoice_[size_t(ch)] = id;
    // The first `loop` is what the caller wants, the second (`mixerLoops`) says that the mixer
    // itself is repeating the chunk.
    voices_[id] = Voice{ch, sound, loop, loop, SDL_GetTicks64()};
    return id;
}

const SdlMixer::Voice* SdlMixer::Find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

SdlMixer::Voice* SdlMixer::Find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

bool SdlMixer::Restarting(const Voice& v) const {
    // True in the gap after a sound that was started to play once has ended, but was meanwhile set
    // to loop.
    return v.loop && !v.mixerLoops && !Mix_Playing(v.channel);
}

void SdlMixer::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        // Cleared before halting; otherwise a voice with a restart due would look like Restarting
        // and Advance would start it again.
        v->loop = false;
        Mix_HaltChannel(v->channel);
    }
}

void SdlMixer::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) Mix_Volume(v->channel, ToMixVolume(volume));
}

bool SdlMixer::Playing(int voice) const {
    const Voice* v = Find(voice);
    return v && (Mix_Playing(v->channel) || Restarting(*v));
}

void SdlMixer::SetLoop(int voice, bool loop) {
    Voice* v = Find(voice);
    // A voice that is over stays over: switching its loop on does not revive it.
    if (!v || v->loop == loop || !Playing(voice)) return;
    v->loop = loop;
    if (!v->mixerLoops) return;  // a restart is due, or now no longer
    if (loop) {
        Mix_ExpireChannel(v->channel, 0);  // goes round again after all
        return;
    }
    // SDL_mixer cannot change a channel's loop count, so end it where this pass ends.
    std::uint64_t length = std::max<std::uint32_t>(v->sound->milliseconds, 1);
    // A 1000 ms sound started 2300 ms ago is 300 ms into its third pass, so it expires in 700 ms.
    // The length is at least 1 to keep the remainder defined for very short sounds.
    std::uint64_t into = (SDL_GetTicks64() - v->startMs) % length;
    Mix_ExpireChannel(v->channel, int(std::max<std::uint64_t>(length - into, 1)));
}

void SdlMixer::Advance(float /*dt*/) {
    // A restart waits for the next call, while FreeChannel holds the channel back. If starting
    // fails the voice is unchanged and is tried again next time. `startMs` begins anew because
    // SetLoop measures the current pass from it.
    for (auto& [id, v] : voices_)
        if (Restarting(v) && Mix_PlayChannel(v.channel, v.sound->chunk, -1) >= 0) {
            v.mixerLoops = true;
            v.startMs = SDL_GetTicks64();
        }
}

void SdlMixer::SetMasterMute(bool muted) {
    // Channel volumes are untouched and sounds run on silently, so unmuting brings them back at
    // their own levels.
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace engine::sdl
