#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/armature.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace engine {
class Body;
}

namespace Scuffleton {

class PlayerControllBase;

// What every mini-game's match controller shares: panels, seat roles, countdown, the
// two-minute clock, result rules and panels, pause and resume, and the sound settings. This
// class is the reference form; each mini-game's GameManager derives from it and overrides
// the hooks (and, where its form differs as a whole, the operation) that its rules change.
class GameManagerBase : public engine::Component {
  public:
    enum class TypeGame : std::int32_t { fourPlayer = 0, onePlayer = 1 };
    static constexpr int kMatchSeconds = 120;

    explicit GameManagerBase(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    // --- frame fields (scene references are set by the scene builder) ---
    engine::Ref<engine::AudioSource> BGmusic;
    bool is1Player = false;
    engine::Ref<engine::Object> panelStart;
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Object> imgStart;
    engine::Ref<engine::Label> txtCountDownStart;
    engine::Ref<engine::Button> btnPause;
    engine::Ref<engine::Object> panelPause;
    engine::Ref<engine::Button> btnHomePause;
    engine::Ref<engine::Button> btnResum;
    engine::Ref<engine::Button> btnRePlay1;
    engine::Ref<engine::Button> btnRePlay2;
    engine::Ref<engine::Label> txtTimeAllUp;
    engine::Ref<engine::Label> txtTimeAllDown;
    engine::Ref<engine::Object> panelWin;
    engine::Ref<engine::Button> btnHomeWin;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Label> txtNotiWin;
    engine::Ref<engine::Armature> armatureWin;
    engine::Ref<engine::Armature> armatureLose;
    // The characters still in play, in seat order.
    std::vector<engine::Ref<engine::Object>> lstTransPlayer;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    float timerChanceTarget = 0;
    float countTime = 0;
    std::int32_t timeAllGame = kMatchSeconds;
    bool isPauseGame = true;
    engine::Ref<engine::Object> blockInput;

    // --- operations ---
    virtual void Addlistenner();
    void SetTime();
    void GetStatusVolume();
    void OnValueMusicChanged();
    void OnValueSoundChanged();
    virtual void CheckTypeGame();
    virtual void OnClickStart();
    void CharCanMove();
    // The one pause of every mini-game; what a hazard adds goes in HazardPause/HazardResume.
    void OnClickPauseGame();
    void OnClickResum();
    void OnClickRePlayGame();
    void OnClickHome(bool replay);
    virtual void CheckWin();
    virtual void SetWin(bool activePlayerWin);
    virtual void SetLose();
    virtual void SetBotIdle(bool isPause);

    // The character controller of a character list entry (null when it has none).
    static PlayerControllBase* Character(const engine::Ref<engine::Object>& rect);
    void RemoveCharacter(const engine::Object* rect);
    // The four characters as the scene placed them, in seat order (absent seats included).
    std::vector<engine::Ref<engine::Object>> seats;
    // Per seat: the joystick object shown for a person.
    std::vector<engine::Ref<engine::Object>> seatJoysticks;

    const std::string& sceneName() const { return sceneName_; }
    bool decided() const { return decided_; }
    // The pause panel is up (from the pause until the resume).
    bool paused() const { return paused_; }
    // Whether a person's character is still in the character list.
    bool PersonIn() const;
    bool released() const { return released_; }
    // App time of the release step (0 before it).
    double releasedAt() const { return releasedAt_; }

    void Created() override;
    void SceneStart() override;
    void PhysicsStep() override;
    void Frame() override;

  protected:
    // --- hooks for the mini-games ---
    // Scene start, step 5: hazard lists, pools and references.
    virtual void SetUpHazard() {}
    // The release step: by default hide the start panel, let the clock run, StartHazard, then
    // release the characters and AfterRelease.
    virtual void ReleaseStep();
    virtual void StartHazard() {}
    virtual void AfterRelease() {}
    // Whether the clock (and PlayStep) run per physics step (true) or per displayed frame.
    virtual bool ClockInPhysicsStep() const { return true; }
    // One step of play while the match runs: by default only the clock.
    virtual void PlayStep() { ClockStep(); }
    void ClockStep();
    // In mini-games with a bot survivor rule the last character standing must be a person.
    virtual bool BotSurvivorLoses() const { return false; }
    virtual void HazardStop() {}
    // SetLose's hazard stop; by default the same as SetWin's.
    virtual void HazardStopOnLose() { HazardStop(); }
    // The hazard's own pause and resume; the frame has already frozen the characters and
    // the tween facade (the countdown, delayed steps) and stopped the clock.
    virtual void HazardPause() {}
    virtual void HazardResume() {}
    // Win and lose steps, right after the ad bookkeeping (hide the hazard objects).
    virtual void HazardCleanUp() {}
    virtual float ResultDelay() const { return 1.0f; }
    // The lose step's delay; the same as the win step's unless a mini-game says otherwise.
    virtual float LoseDelay() const { return ResultDelay(); }
    virtual float HomeDelay() const { return 0.0f; }
    virtual bool HomeWinClearsContinue() const { return true; }

    // --- pieces of the frame for overrides to reuse ---
    void Delay(float seconds, std::function<void()> step);
    void PlayClip(const std::string& clip);
    // A hazard's body held by a pause: made kinematic and put to sleep. Returns the velocity to
    // give back on resume (zero without a body).
    static engine::Vec2 FreezeBody(engine::Body* rb);
    // Lets a frozen body go again, with the saved velocity when there is one (a body that came
    // during the pause keeps its own).
    static void ThawBody(engine::Body* rb, const engine::Vec2* saved);
    // The win (true) or lose step of the result panel.
    void ResultStep(bool win, bool activePlayerWin);
    // Marks the match decided; false when it already was (a result is decided once).
    bool Decide();
    void AddAdventureBonus();

  private:
    void HandleBackAndFocus();
    void ShowPausePanel();
    void HidePausePanel();
    std::string sceneName_;
    bool paused_ = false;
    bool decided_ = false;
    bool released_ = false;
    double releasedAt_ = 0;
    bool countdownStarted_ = false;
};

}  // namespace Scuffleton
