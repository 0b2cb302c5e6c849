#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/loading.h"

using Scuffleton::Loading;

// The label shows the bar's share of the 6 s as the nearest whole percent (halves to the even
// neighbour), uncapped, followed by " %"; the bar itself keeps within 0..1.
TEST(LoadingLabel, ShowsTheNearestWholePercentHalvesToEvenAndASpacedPercentSign) {
    testing_support::GameHarness h;
    engine::Object* o = engine::Object::Create("Loading");
    o->KeepAcrossScenes();  // the full bar opens the menu
    auto* loading = o->Add<Loading>();
    loading->loaddingProcess = o->Add<engine::Image>();
    loading->txtLoadding = engine::Object::Create("Label", o)->Add<engine::Label>();
    h.engine().FlushCreated();
    struct Case {
        float seconds;  // time summed so far; no frame has run, so this step adds none
        const char* text;
        float fill;
    };
    const Case cases[] = {
        {0.0f, "0 %", 0.0f},      {2.0f, "33 %", 1 / 3.0f}, {3.0f, "50 %", 0.5f},
        {0.75f, "12 %", 0.125f},  // 12.5 goes down to the even 12
        {2.25f, "38 %", 0.375f},  // 37.5 goes up to the even 38
        {4.03f, "67 %", 4.03f / 6}, {6.06f, "101 %", 1.0f},  // the last frame may overshoot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        loading->currentTime = c.seconds;
        loading->LoaddingSceneLobby();
        EXPECT_EQ(loading->txtLoadding->text, c.text);
        EXPECT_FLOAT_EQ(loading->loaddingProcess->fillAmount(), c.fill);
    }
}
