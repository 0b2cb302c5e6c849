#pragma once
#include <string>

#include "platform/core/object.h"

namespace Scuffleton {

// The characters' base speed, derived from the screen: its reference height / 10, set when
// the object is created and published when its scene starts. The published value outlives the
// object, so characters of scenes loaded later read the same speed (SpeedMovePlayer).
class GameConfig : public engine::Component {
  public:
    static inline engine::Ref<GameConfig> Instance;

    float speedMovePlayer = 0;
    // The ad network's application id, a setting of the build. Nothing reads it.
    std::string AdmobId;

    GameConfig();

    // The published speed; before any GameConfig has published itself, the same value worked
    // out from the screen.
    static float SpeedMovePlayer();
    // The application id this build was made with.
    static const std::string& BuildAdmobId();
    // Forgets the published values (each launch, and each test, starts without them).
    static void Reset();

    void Created() override;
    void SceneStart() override;

  private:
    static inline bool published_ = false;
    static inline float publishedSpeed_ = 0;
};

}  // namespace Scuffleton
