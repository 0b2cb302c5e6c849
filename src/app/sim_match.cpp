/*
 * Plays one match at a time in an engine of its own and records how it came out. PlayMatch makes a
 * preferences store current, sets up the app state, loads the scene, presses Play through the seat
 * panel and ticks frames until a "result" event or a time limit. The outcome is read from the game
 * manager on the frame where decided() is first seen true, while the win shown to the player comes
 * from the event. The JSON pair carries records from a worker process to its parent, and MatchSeed
 * gives each match its seed.
 */
#include "app/sim_match.h"

#include <algorithm>

#include "app/run_app.h"
#include "match/game_manager_base.h"
#include "match/player_controll_base.h"
#include "menu/mode_player_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "shell/launch.h"
#include "shell/main_check.h"

namespace Scuffleton::Sim {

namespace {

// Indexed by the value of End, so the order must follow the enum. The names also travel in the
// records' JSON, where EndFromName looks them up again.
constexpr const char* kEndNames[] = {"survivor", "none-left", "clock", "other", "unfinished"};

// Time the result line may take after the decision (the result delay, with room to spare).
constexpr double kResultWait = 10;

std::uint64_t Mix(std::uint64_t x) {
    // splitmix64's finaliser: every input bit reaches every output bit.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The result depends only on the bytes of the name. std::hash would not do for seeds that must be
// repeatable, since the standard leaves its values to each library.
std::uint64_t Fnv1a(const std::string& s) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Adds 0.01 of power per level to each bot, so level 5 gives 0.05; other characters get nothing.
// It adds to what is there, so it must run once per match.
void AddLevelBonus(GameManagerBase& gm, int level) {
    if (level <= 0) return;
    const float bonus = static_cast<float>(level) * 0.01f;
    for (auto& r : gm.lstTransPlayer)
        if (auto* c = GameManagerBase::Character(r); c && c->isBot()) c->power += bonus;
}

// Reads the live character list, so it must be called on the frame of the decision.
void ReadDecision(const GameManagerBase& gm, const Seats& seats, MatchRecord* r) {
    const auto& left = gm.lstTransPlayer;
    int present = 0;
    for (size_t i = 0; i < 4; ++i) {
        auto& seat = r->seats[i];
        seat.present = seats[i] != "NONE";
        if (!seat.present) continue;
        ++present;
        // The manager may list fewer than four seats. A seat that is wanted but has no object
        // counts as present and not survived, and the null test keeps it from matching an empty
        // reference in the list.
        const engine::Object* who = i < gm.seats.size() ? gm.seats[i].get() : nullptr;
        seat.survived = who && std::any_of(left.begin(), left.end(),
                                           [&](const auto& ref) { return ref.get() == who; });
        seat.won = seat.survived && left.size() == 1;
    }
    // Three seats in play with one character left make two outs.
    r->outs = present - static_cast<int>(left.size());
    // The number left is tested before the clock, so a match that comes down to one character just
    // as the time reaches 0 still counts as LastSurvivor.
    if (left.size() == 1)
        r->end = End::LastSurvivor;
    else if (left.empty())
        r->end = End::NoneLeft;
    else if (gm.timeAllGame == 0)
        r->end = End::Clock;
    else
        r->end = End::Other;
}

}  // namespace

void SetUpQuickGame(engine::Engine& engine) {
    SetUp(engine);
    auto* app = engine::Object::Create("MainCheck")->Add<MainCheck>();
    engine.FlushCreated();
    app->isPlayingLobby = false;
    app->isFisrtTime = false;
}

bool PressPlay(const Seats& seats) {
    auto* panel = ModePlayerController::Instance;
    // Checked before any label is touched, so a panel of another size is left unchanged.
    if (!panel || panel->lstBtnModePlayer.size() != seats.size()) return false;
    for (size_t i = 0; i < seats.size(); ++i)
        if (auto* label = ModePlayerController::SeatLabel(panel->lstBtnModePlayer[i]))
            label->text = seats[i];
    auto* play = panel->btnPlay.get();
    if (!play) return false;
    play->Click();
    return true;
}

const char* EndName(End end) {
    return kEndNames[static_cast<int>(end)];
}

// A name that is not in the table becomes Unfinished, so FromJson does not refuse a record over
// it.
End EndFromName(const std::string& name) {
    for (int i = 0; i < 5; ++i)
        if (name == kEndNames[i]) return static_cast<End>(i);
    return End::Unfinished;
}

nlohmann::json ToJson(const MatchRecord& r) {
    nlohmann::json seats = nlohmann::json::array();
    // Three booleans per seat without keys: FromJson reads them back by position, so both must
    // keep this order.
    for (auto& s : r.seats) seats.push_back({s.present, s.survived, s.won});
    return {{"scene", r.scene},   {"index", r.index}, {"seed", r.seed}, {"end", EndName(r.end)},
            {"length", r.length}, {"seats", seats},   {"outs", r.outs}, {"win", r.shownWin}};
}

bool FromJson(const nlohmann::json& j, MatchRecord* r) {
    // A missing key or a wrong type throws inside nlohmann::json and ends up as false. The record
    // is built in `out` first, so *r changes only on success.
    try {
        MatchRecord out;
        out.scene = j.at("scene").get<std::string>();
        out.index = j.at("index").get<int>();
        out.seed = j.at("seed").get<std::uint64_t>();
        out.end = EndFromName(j.at("end").get<std::string>());
        out.length = j.at("length").get<double>();
        const auto& seats = j.at("seats");
        if (!seats.is_array() || seats.size() != 4) return false;
        for (size_t i = 0; i < 4; ++i)
            out.seats[i] = {seats[i].at(0).get<bool>(), seats[i].at(1).get<bool>(),
                            seats[i].at(2).get<bool>()};
        out.outs = j.at("outs").get<int>();
        out.shownWin = j.at("win").get<bool>();
        *r = std::move(out);
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::uint64_t MatchSeed(std::uint64_t runSeed, const std::string& scene, int index) {
    // Mix can be undone step by step, so different inputs give different outputs: within one run
    // and mini-game no two indices share a seed. Mixing again after adding the index keeps
    // neighbouring matches from getting neighbouring seeds.
    return Mix(Mix(runSeed ^ Mix(Fnv1a(scene))) + static_cast<std::uint64_t>(index));
}

MatchRecord PlayMatch(const MatchSetup& setup) {
    MatchRecord r;
    r.scene = setup.scene;
    r.index = setup.index;
    r.seed = setup.seed;

    engine::PreferencesStore prefs;  // memory only: a simulation keeps nothing
    // The engine lives in the inner block so that it is destroyed while this store is still alive
    // and current; only then is the current store cleared.
    engine::PreferencesStore::SetCurrent(&prefs);
    {
        engine::Engine engine({1080, 1920, setup.seed});
        int results = 0;
        engine.events().AddSink(
            [&](const nlohmann::json& e) {
                // Only the first result counts; a later one raises the count and leaves shownWin
                // alone.
                if (++results == 1) r.shownWin = e.value("win", false);
            },
            "result");
        SetUpQuickGame(engine);
        engine.LoadScene(setup.scene);
        engine.Tick(kHeadlessFrameTime);
        engine::Object* canvas = engine.canvas();
        engine::Ref<GameManagerBase> gm =
            canvas ? canvas->GetInChildren<GameManagerBase>() : nullptr;
        // When there is no manager or no usable seat panel, the record keeps its default end,
        // Unfinished.
        if (gm && PressPlay(setup.seats)) {
            AddLevelBonus(*gm, setup.level);
            bool decided = false;
            double decidedAt = 0;
            while (gm && engine.appTime() < kMatchTimeout) {
                // Read before the tick: a frame counts as play only if the match was already
                // running when it began. The frame that brings the decision is still counted, as
                // `decided` is set after the addition.
                bool running = gm->released() && !engine.gameFrozen();
                engine.Tick(kHeadlessFrameTime);
                // The reference can become empty during a tick, so it is tested again before use.
                if (!gm) break;
                if (!decided && running) r.length += engine.frameTime();
                if (!decided && gm->decided()) {
                    decided = true;
                    decidedAt = engine.appTime();
                    ReadDecision(*gm, setup.seats, &r);
                }
                // A match decided at 60 s that brings no result event is given up just after 70 s.
                if (results > 0 || (decided && engine.appTime() - decidedAt > kResultWait)) break;
            }
            // Without a result the end read at the decision is overwritten, and Figures then
            // leaves the match out of its lengths and outs.
            if (results == 0) r.end = End::Unfinished;
        }
    }
    engine::PreferencesStore::SetCurrent(nullptr);
    return r;
}

}  // namespace Scuffleton::Sim
