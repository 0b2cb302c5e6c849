/*
 * Gathers the identifiers set at build time into one shared object, made on the first call and
 * handed out by reference from then on.
 */
#include "ads/ad_settings.h"

namespace Scuffleton {

const AdSettings& AdSettings::Build() {
    // The values are matched to the fields by position alone. They are strings throughout, so two
    // swapped lines would still compile and send one unit's requests under another's identifier.
    static const AdSettings s{SCUFFLETON_ADMOB_APP_ID,
                              SCUFFLETON_ADMOB_VIDEO,
                              SCUFFLETON_ADMOB_INTERSTITIAL,
                              SCUFFLETON_ADMOB_BANNER,
                              SCUFFLETON_ADMOB_BANNER_SQUARE,
                              SCUFFLETON_ADMOB_SAMPLE_VIDEO,
                              SCUFFLETON_ADMOB_SAMPLE_INTERSTITIAL,
                              SCUFFLETON_ADMOB_SAMPLE_UNIT,
                              SCUFFLETON_ADMOB_TEST_DEVICE,
                              SCUFFLETON_ADMOB_TEST_DEVICE_2,
                              SCUFFLETON_ADMOB_REQUEST_TEST_DEVICE,
                              SCUFFLETON_SECOND_GAME_ID,
                              SCUFFLETON_SECOND_BANNER,
                              SCUFFLETON_SECOND_VIDEO};
    return s;
}

}  // namespace Scuffleton
