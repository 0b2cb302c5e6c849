#pragma once
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace Scuffleton {

// The mini-games in menu order. The first entry must be "Game1", the scene with the loading
// panel of the launch.
struct MiniGameScene {
    std::string scene;           // "Game1"
    std::string label;           // "Game 1": the scene name once its spaces are removed
    engine::SceneBuilder build;
};
const std::vector<MiniGameScene>& MiniGameScenes();

}  // namespace Scuffleton
