#include "match/game_manager_base.h"

#include <algorithm>
#include <cstdio>

#include "ads/google_ads_controller.h"
#include "match/player_controll_base.h"
#include "match/result_look.h"
#include "menu/mode_player_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preferences_store.h"
#include "shell/main_check.h"
#include "sound/sound_controller.h"
#include "sound/sound_settings.h"
#include "util/tween_control.h"

namespace Scuffleton {

namespace {
engine::PreferencesStore& Prefs() {
    return engine::PreferencesStore::Current();
}

void Activate(const engine::Ref<engine::Object>& o, bool on) {
    if (auto* p = o.get()) p->SetActive(on);
}
template <class T>
void ActivateOf(const engine::Ref<T>& c, bool on) {
    if (auto* p = c.get()) p->object().SetActive(on);
}
}  // namespace

void GameManagerBase::Created() {
    isPauseGame = true;
}

void GameManagerBase::SceneStart() {
    Activate(panelStart, true);
    Activate(panelPause, false);
    Activate(panelWin, false);
    Activate(blockInput, false);
    Addlistenner();
    timeAllGame = kMatchSeconds;
    SetTime();
    if (auto* t = txtCountDownStart.get()) t->text = "";
    SetUpHazard();
    auto* seatPanel = ModePlayerController::Instance;
    if (seatPanel) seatPanel->SetModeDone = [this] { CheckTypeGame(); };
    GetStatusVolume();
    OnValueMusicChanged();
    OnValueSoundChanged();
    // The music starts only now, with the stored settings applied.
    if (auto* m = BGmusic.get()) m->Play();
    MainCheck* app = MainCheck::Instance;
    if (!app || !app->isAdvanture) {
        if (seatPanel) seatPanel->object().SetActive(true);
        return;
    }
    if (seatPanel) seatPanel->SetAdvantureMode();
    AddAdventureBonus();
}

void GameManagerBase::AddAdventureBonus() {
    float bonus = static_cast<float>(Prefs().GetInt("level", 0)) * 0.01f;
    for (size_t i = 1; i < lstTransPlayer.size(); ++i)
        if (auto* c = Character(lstTransPlayer[i])) c->power += bonus;
}

void GameManagerBase::Addlistenner() {
    auto wire = [this](const engine::Ref<engine::Button>& b, std::function<void()> f) {
        if (auto* btn = b.get())
            btn->AddListener([this, f] {
                PlayClip("button");
                f();
            });
    };
    wire(btnStart, [this] { OnClickStart(); });
    wire(btnPause, [this] { OnClickPauseGame(); });
    wire(btnResum, [this] { OnClickResum(); });
    wire(btnRePlay1, [this] { OnClickRePlayGame(); });
    wire(btnRePlay2, [this] { OnClickRePlayGame(); });
    wire(btnHomePause, [this] {
        if (auto* app = MainCheck::Instance) {
            app->countQuit += 1;
            app->ShowFullAdsQuit();
        }
        OnClickHome(false);
    });
    wire(btnHomeWin, [this] {
        if (auto* app = MainCheck::Instance; app && HomeWinClearsContinue())
            app->isContinue = false;
        OnClickHome(true);
    });
    wire(btnContinue, [this] {
        if (auto* app = MainCheck::Instance) app->isContinue = true;
        OnClickHome(true);
    });
}

void GameManagerBase::SetTime() {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", timeAllGame / 60, timeAllGame % 60);
    if (auto* t = txtTimeAllUp.get()) t->text = buf;
    if (auto* t = txtTimeAllDown.get()) t->text = buf;
}

void GameManagerBase::GetStatusVolume() {
    SoundSettings::GetStatusVolume(musicSlider.get(), soundSlider.get());
}

void GameManagerBase::OnValueMusicChanged() {
    SoundSettings::OnValueMusicChanged(musicSlider.get(), BGmusic.get());
}

void GameManagerBase::OnValueSoundChanged() {
    SoundSettings::OnValueSoundChanged(soundSlider.get());
}

PlayerControllBase* GameManagerBase::Character(const engine::Ref<engine::Object>& rect) {
    auto* o = rect.get();
    return o ? o->Get<PlayerControllBase>() : nullptr;
}

void GameManagerBase::RemoveCharacter(const engine::Object* rect) {
    auto it = std::find_if(lstTransPlayer.begin(), lstTransPlayer.end(),
                           [&](auto& r) { return r.get() == rect; });
    if (it != lstTransPlayer.end()) lstTransPlayer.erase(it);
}

void GameManagerBase::CheckTypeGame() {
    auto* seatPanel = ModePlayerController::Instance;
    if (!seatPanel) return;
    const auto& modes = seatPanel->lstModePlayer;
    int persons = 0;
    for (int i = static_cast<int>(modes.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(lstTransPlayer.size())) continue;
        auto* rect = lstTransPlayer[static_cast<size_t>(i)].get();
        auto* c = Character(lstTransPlayer[static_cast<size_t>(i)]);
        if (!rect || !c) continue;
        engine::Object* joy = c->joystick ? &c->joystick->object() : nullptr;
        const std::string& mode = modes[static_cast<size_t>(i)];
        if (mode == "PLAYER") {
            c->typePlayer = PlayerControllBase::TypePlayer::player;
            if (joy) joy->SetActive(true);
            ++persons;
        } else if (mode == "BOT") {
            c->typePlayer = PlayerControllBase::TypePlayer::bot;
            if (joy) joy->SetActive(false);
        } else if (mode == "NONE") {
            rect->SetActive(false);
            if (joy) joy->SetActive(false);
            lstTransPlayer.erase(lstTransPlayer.begin() + i);
        }
    }
    if (persons == 1) is1Player = true;
    OnClickStart();
}

void GameManagerBase::OnClickStart() {
    countdownStarted_ = true;
    Activate(imgStart, false);
    if (auto* b = btnStart.get()) b->interactable = false;
    // A beat for each digit, the start signal on "0".
    auto show = [this](const char* digit) {
        if (auto* t = txtCountDownStart.get()) t->text = digit;
        PlayClip(digit[0] == '0' ? "go" : "count");
    };
    show("3");
    Delay(1, [this, show] {
        show("2");
        Delay(1, [this, show] {
            show("1");
            Delay(1, [this, show] {
                show("0");
                Delay(0.1f, [this] { ReleaseStep(); });
            });
        });
    });
}

void GameManagerBase::ReleaseStep() {
    released_ = true;
    releasedAt_ = engine::Engine::Get().appTime();
    Activate(panelStart, false);
    isPauseGame = false;
    StartHazard();
    CharCanMove();
    AfterRelease();
}

void GameManagerBase::CharCanMove() {
    // A pause during the countdown switched the colliders off, and the release step still
    // runs under the pause panel: characters released without them would walk through the
    // walls and the hazard.
    for (auto& r : lstTransPlayer)
        if (auto* c = Character(r)) {
            c->isDead = false;
            c->SetColliderEnabled(true);
        }
}

void GameManagerBase::PhysicsStep() {
    if (!isPauseGame && ClockInPhysicsStep()) PlayStep();
}

void GameManagerBase::Frame() {
    HandleBackAndFocus();
    if (!isPauseGame && !ClockInPhysicsStep()) PlayStep();
}

void GameManagerBase::ClockStep() {
    countTime += engine::Engine::Get().deltaTime();
    if (countTime > 1 && timeAllGame > 0) {
        countTime = 0;
        timeAllGame -= 1;
        if (timeAllGame == 0) CheckWin();
        SetTime();
    }
}

void GameManagerBase::HandleBackAndFocus() {
    engine::Input& in = engine::Engine::Get().input();
    bool back = in.TakeBack();
    bool lostFocus = in.TakeFocusChange() && !in.focused();
    bool playing = countdownStarted_ && !decided_;
    auto* seatPanel = ModePlayerController::Instance;
    if (back && !countdownStarted_ && seatPanel && seatPanel->object().activeInHierarchy() &&
        seatPanel->btnClose) {
        seatPanel->btnClose->Click();  // Esc leaves the seat panel as its close button does
    } else if (back && decided_ && panelWin && panelWin->activeInHierarchy() && btnHomeWin) {
        btnHomeWin->Click();  // and the result panel as its home button does
    } else if (back && playing) {
        // Esc works as the pause and resume buttons do.
        if (paused_)
            btnResum ? btnResum->Click() : OnClickResum();
        else
            btnPause ? btnPause->Click() : OnClickPauseGame();
    } else if (lostFocus && playing && !paused_) {
        OnClickPauseGame();  // like the pause button, without its click sound
    }
}

void GameManagerBase::CheckWin() {
    if (decided_) return;  // a late check (two outs in one step, a delayed check) finds it done
    // A one-person match is lost once the person is out, whatever a check still pending from
    // an earlier out (or the clock) finds left.
    if (is1Player && !PersonIn()) {
        SetLose();
        return;
    }
    size_t left = lstTransPlayer.size();
    if (left == 0 && BotSurvivorLoses()) return;
    if (left <= 1) {
        auto* last = left == 1 ? Character(lstTransPlayer[0]) : nullptr;
        if (BotSurvivorLoses() && last && last->isBot())
            SetLose();
        else
            SetWin(true);
        SetBotIdle(true);
    } else if (timeAllGame == 0) {
        SetBotIdle(true);
        SetWin(false);
    }
}

bool GameManagerBase::PersonIn() const {
    return std::any_of(lstTransPlayer.begin(), lstTransPlayer.end(), [](auto& r) {
        auto* c = Character(r);
        return c && !c->isBot();
    });
}

bool GameManagerBase::Decide() {
    if (decided_) return false;
    decided_ = true;
    return true;
}

void GameManagerBase::SetWin(bool activePlayerWin) {
    if (!Decide()) return;
    Activate(blockInput, true);
    if (auto* app = MainCheck::Instance) {
        app->isWin = true;
        // Only a match the person is still in when it is decided earns the next level.
        // Saved at once, as the volumes are: a crash after the win must not lose the level.
        if (app->isAdvanture && PersonIn()) {
            Prefs().SetInt("level", Prefs().GetInt("level", 0) + 1);
            Prefs().Save();
        }
    }
    isPauseGame = true;
    HazardStop();
    if (ResultDelay() <= 0)
        ResultStep(true, activePlayerWin);
    else
        Delay(ResultDelay(), [this, activePlayerWin] { ResultStep(true, activePlayerWin); });
}

void GameManagerBase::SetLose() {
    if (!Decide()) return;
    Activate(blockInput, true);
    SetBotIdle(true);
    if (auto* app = MainCheck::Instance) app->isWin = false;
    isPauseGame = true;
    HazardStopOnLose();
    if (LoseDelay() <= 0)
        ResultStep(false, false);
    else
        Delay(LoseDelay(), [this] { ResultStep(false, false); });
}

void GameManagerBase::ResultStep(bool win, bool activePlayerWin) {
    PlayClip(win ? "win" : "lose");
    MainCheck* app = MainCheck::Instance;
    if (app) {
        app->countWinLose += 1;
        app->countShowbanner += 1;
        app->ShowFullAdsWinLose();
    }
    HazardCleanUp();
    Activate(panelWin, true);
    if (app && app->isAdvanture) {
        ActivateOf(btnContinue, win);
        ActivateOf(btnRePlay2, !win);
    }
    if (auto* p = panelWin.get()) TweenControl::GetInstance()->ScaleFromZero(p, 0.5f);
    engine::Armature* shown = (win ? armatureWin : armatureLose).get();
    engine::Armature* hidden = (win ? armatureLose : armatureWin).get();
    if (shown) {
        shown->object().SetActive(true);
        shown->Play("animtion0", 1);
    }
    if (hidden) hidden->object().SetLocalScale(engine::Vec3::Zero());
    nlohmann::json winner = nullptr;
    engine::Object* first = lstTransPlayer.empty() ? nullptr : lstTransPlayer[0].get();
    if (win && activePlayerWin && first) {
        if (auto* t = txtNotiWin.get()) t->text = first->name + " win game";
        winner = first->name;
    } else if (auto* t = txtNotiWin.get()) {
        if (auto* parent = t->object().parent()) parent->SetActive(false);
    }
    using Kind = ResultLook::Kind;
    bool named = !winner.is_null();
    Kind kind = !win ? Kind::Lose : named ? Kind::Win : Kind::Draw;
    ResultLook::Show(*this, kind, named ? first : nullptr);
    engine::Engine::Get().events().Emit("result",
                                        {{"scene", sceneName_}, {"win", win}, {"winner", winner}});
}

void GameManagerBase::SetBotIdle(bool isPause) {
    for (auto& r : lstTransPlayer) {
        auto* c = Character(r);
        if (!c) continue;
        c->SetColliderEnabled(!isPause);
        c->isDead = isPause;
        c->isDie = isPause;
        if (auto* a = c->armature.get()) a->Play(isPause ? "1-Idle" : "2_Run", -1);
    }
}

void GameManagerBase::ShowPausePanel() {
    auto* p = panelPause.get();
    if (!p) return;
    auto* tweens = TweenControl::GetInstance();
    // A scale-out still running from a quick resume must not hide the panel of this pause.
    tweens->KillTweener(p);
    // Nothing on completion: holding the tweens again then would also hold what the panel's
    // own buttons start (the delayed home of some mini-games), or, after a quick resume, the
    // whole match.
    tweens->ScaleFromZero(p, 0.5f);
}

void GameManagerBase::HidePausePanel() {
    auto* p = panelPause.get();
    if (!p) return;
    auto* tweens = TweenControl::GetInstance();
    // The scale-in still running must not show the panel again.
    tweens->KillTweener(p);
    engine::Ref<engine::Object> panel = p;
    tweens->ScaleFromOne(p, 0.5f, [this, panel] {
        if (auto* q = panel.get(); q && !paused_) q->SetActive(false);
    });
}

engine::Vec2 GameManagerBase::FreezeBody(engine::Body* rb) {
    if (!rb) return {};
    engine::Vec2 v = rb->velocity();
    rb->SetKinematic(true);
    rb->Sleep();
    return v;
}

void GameManagerBase::ThawBody(engine::Body* rb, const engine::Vec2* saved) {
    if (!rb) return;
    rb->WakeUp();
    rb->SetKinematic(false);
    if (saved) rb->SetVelocity(*saved);
}

void GameManagerBase::OnClickPauseGame() {
    // Once decided the result steps must run; a second pause must not take the hazard's frozen
    // state for the one to restore.
    if (paused_ || decided_) return;
    paused_ = true;
    // Everything stands still, in every mini-game: the characters, persons' held sticks too
    // (and, colliders off, nobody can be taken out), the clock, the countdown and every
    // delayed step, so no result is decided under the panel.
    SetBotIdle(true);
    isPauseGame = true;
    TweenControl::GetInstance()->PauseAll();
    ShowPausePanel();  // started after PauseAll, so it runs
    HazardPause();
}

void GameManagerBase::OnClickResum() {
    if (!paused_) return;
    paused_ = false;
    // A pause in the countdown resumes the countdown where it stood; the release step lets
    // the characters go.
    bool running = released_ && !decided_;
    if (running) SetBotIdle(false);
    isPauseGame = !running;
    TweenControl::GetInstance()->PlayAll();
    HidePausePanel();
    HazardResume();
}

void GameManagerBase::OnClickRePlayGame() {
    engine::Engine::Get().LoadScene(sceneName_);
}

void GameManagerBase::OnClickHome(bool replay) {
    if (auto* app = MainCheck::Instance) app->isRePlay = replay;
    if (HomeDelay() <= 0)
        engine::Engine::Get().LoadScene("MainMenu");
    else
        Delay(HomeDelay(), [] { engine::Engine::Get().LoadScene("MainMenu"); });
}

void GameManagerBase::Delay(float seconds, std::function<void()> step) {
    TweenControl::GetInstance()->DelayCall(&object(), seconds, std::move(step));
}

void GameManagerBase::PlayClip(const std::string& clip) {
    if (auto* s = SoundController::instance.get()) s->PlaySfx(clip, false);
}

}  // namespace Scuffleton
