/*
 * Builds a headless game on a preferences file of its own and drives it by taps and frames. The
 * constructor runs the real launch or sets up the state that follows it; a test then loads a
 * scene, picks seats, presses Play and ticks until a result event turns up. PlayBotsMatch runs
 * that whole path for one scene and seed.
 */
#include "game_fixture.h"

#include <unistd.h>

#include <atomic>

#include "menu/mode_player_controller.h"
#include "platform/ads/ad_networks.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "shell/launch.h"
#include "shell/main_check.h"

namespace testing_support {

namespace {
// The process id separates processes and the counter separates harnesses within one, so no two
// alive at once share a file.
std::filesystem::path FreshDir() {
    static std::atomic<int> n{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("scuffleton-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

engine::Object* FindActiveButton(const std::string& name) {
    engine::Object* found = nullptr;
    engine::Engine::Get().ForEachObject(
        [&](engine::Object& o) {
            if (!found && o.name == name && o.Get<engine::Button>()) found = &o;
        },
        true);
    return found;
}
}  // namespace

// The lambda puts the seed into the settings before the base builds the engine, so the seed
// argument wins over settings.seed.
GameHarness::GameHarness(bool launch, std::uint64_t seed, engine::EngineSettings settings,
                         const engine::ads::AdBehaviour* ads)
    : EngineHarness([&] {
          settings.seed = seed;
          return settings;
      }()),
      dir_(FreshDir()),
      prefsPath_(dir_ / "prefs.json"),
      prefs_(std::make_unique<engine::PreferencesStore>(prefsPath_)) {
    engine::PreferencesStore::SetCurrent(prefs_.get());
    // Tests here time the game itself: no interstitial fills (and freezes the game) unless a
    // test sets the ad networks otherwise.
    engine::ads::AdBehaviour quiet;
    quiet.first.interstitial.outcome = engine::ads::FormatBehaviour::Outcome::Fail;
    engine::ads::AdNetworks::Configure(ads ? *ads : quiet);
    if (launch) {
        Scuffleton::Launch(engine());
        return;
    }
    // As after the launch pass: the app state exists and the loading screen has run.
    Scuffleton::SetUp(engine());
    engine::Object::Create("MainCheck")->Add<Scuffleton::MainCheck>();
    engine().FlushCreated();
    Scuffleton::MainCheck::Instance->isPlayingLobby = false;
    Scuffleton::MainCheck::Instance->isFisrtTime = false;
}

GameHarness::~GameHarness() {
    // The base, and the engine with it, is destroyed after prefs_, so the store must stop being
    // current here or the engine's teardown could still reach it.
    engine::PreferencesStore::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void GameHarness::Load(const std::string& scene) {
    engine().LoadScene(scene);
    Frames(1);
}

bool GameHarness::Click(const std::string& name) {
    engine::Object* o = FindActiveButton(name);
    if (!o) return false;
    engine::Vec2 at = o->position().xy();
    // Press and release get a frame each, both at the point taken before the press, even if the
    // button moves in between.
    engine().input().Push({engine::PointerEvent::Type::Down, 1, at});
    Frames(1);
    engine().input().Push({engine::PointerEvent::Type::Up, 1, at});
    Frames(1);
    return true;
}

void GameHarness::ChooseSeats(const std::vector<std::string>& seats) {
    // Without a panel the loop is skipped and Play is still pressed. A seat gets at most three
    // clicks, and one whose label already matches is left alone.
    auto* panel = Scuffleton::ModePlayerController::Instance;
    for (size_t i = 0; i < seats.size() && panel; ++i) {
        std::string name = "Seat " + std::to_string(i + 1);
        for (int guard = 0; guard < 3; ++guard) {
            auto* label = panel->lstBtnModePlayer[i]->object().GetInDescendants<engine::Label>();
            if (!label || label->text == seats[i]) break;
            Click(name);
        }
    }
    Click("btnPlay");
}

bool GameHarness::RunUntil(const std::function<bool()>& done, double seconds) {
    // The frame count is cut down, not rounded. The condition is asked before each frame and once
    // after the last, so a limit of 0 still gives one check.
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

nlohmann::json GameHarness::Result() const {
    // Each event is looked at once: RunToResult asks every frame.
    for (; result_.is_null() && searched_ < events().size(); ++searched_)
        if (events()[searched_]["kind"] == "result") result_ = events()[searched_];
    return result_;
}

nlohmann::json PlayBotsMatch(const std::string& scene, std::uint64_t seed) {
    GameHarness g(false, seed);
    g.Load(scene);
    g.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
    if (!g.RunToResult(130)) return nullptr;
    nlohmann::json r = g.Result();
    // RunToResult ticks no further once the result is there, so this is the frame that brought it.
    r["frames"] = g.engine().frameCount();
    return r;
}

}  // namespace testing_support
