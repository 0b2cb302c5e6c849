#pragma once

namespace engine::ads {

// The two simulated networks and the kinds of advert they serve.
enum class Network { First, Second };
enum class Format { Banner, Interstitial, Video };

// Their names in the event log: "first", "second"; "banner", "interstitial", "video".
inline const char* NetworkName(Network n) {
    return n == Network::First ? "first" : "second";
}
inline const char* FormatName(Format f) {
    switch (f) {
        case Format::Banner:
            return "banner";
        case Format::Interstitial:
            return "interstitial";
        case Format::Video:
            return "video";
    }
    return "";
}

}  // namespace engine::ads
