#pragma once
#include <cstdint>

#include "platform/anim/armature.h"
#include "platform/core/object.h"
#include "platform/ui/joystick.h"

namespace engine {
class Body;
class CircleCollider;
}  // namespace engine

namespace Scuffleton {

class GameManagerBase;

// What every mini-game's character controller shares: joystick and bot movement, facing, the
// random heading of bots, going out and the arena border. The reference form; each
// mini-game's PlayerControll derives from it and overrides the hooks its rules change.
class PlayerControllBase : public engine::Component {
  public:
    enum class TypePlayer : std::int32_t { player = 0, bot = 1 };

    TypePlayer typePlayer = TypePlayer::player;
    engine::Ref<engine::Joystick> joystick;
    engine::Body* rb = nullptr;  // on this object; lives as long as this component
    engine::Ref<engine::Armature> armature;
    float power = 0;
    bool isLockMove = false;
    bool isDead = false;
    float zRot = 0;
    bool isDie = false;
    float timerChanceDerection = 0;

    // The match controller of the scene, set by the scene builder.
    GameManagerBase* manager() const { return manager_.get(); }
    void SetManager(GameManagerBase* m) { manager_ = m; }

    void OnDrag();
    void OnEndDrag();
    engine::Vec2 RandomOutCircle(bool playAnim);
    virtual void SetDirectionAndzRot(engine::Vec2 vec);
    // Moves along `heading` (a unit vector, as it stands) at `power` and faces that way.
    void SetHeading(engine::Vec2 heading);
    void SetColliderEnabled(bool on);
    engine::CircleCollider* collider() const;
    bool isBot() const { return typePlayer == TypePlayer::bot; }

    void Created() override;
    void SceneStart() override;
    void PhysicsStep() override;
    void ContactBegin(const engine::Contact& c) override;
    void ContactPersist(const engine::Contact& c) override;

  protected:
    // --- hooks for the mini-games ---
    // The bot step while it moves: by default a new random heading every second.
    virtual void BotStep();
    // Whether a contact that begins takes the character out.
    virtual bool IsHazard(const engine::Object& /*other*/) const { return false; }
    // Going out: by default the reference sequence, with the hooks below.
    virtual void GoOut();
    // What the mini-game does right after a character is removed (a new guard target ...).
    virtual void OnOutReaction() {}
    // Sibling place of a character that is out: -1 leaves it where it is.
    virtual int OutSiblingIndex() const { return 0; }
    // The border: contacts that begin or persist with these turn the character.
    virtual bool BorderBegins(const engine::Object& other) const;
    virtual bool BorderPersists(const engine::Object& other) const;
    // In the reference form the velocity takes the vector's components exchanged.
    virtual bool ExchangesComponents() const { return true; }

    void PersonStep();
    // What players see and hear of a character going out: the "out" clip and a short burst.
    void ShowOut();

  private:
    engine::Ref<GameManagerBase> manager_;
};

}  // namespace Scuffleton
