#include "shell/scene_list.h"

#include "games/game1/game1_scene.h"

namespace Scuffleton {

const std::vector<MiniGameScene>& MiniGameScenes() {
    static const std::vector<MiniGameScene> list = [] {
        std::vector<MiniGameScene> l;
        for (int i = 1; i <= 8; ++i)
            l.push_back({"Game" + std::to_string(i), "Game " + std::to_string(i), {}});
        l[0].build = Game1::BuildScene;
        return l;
    }();
    return list;
}

}  // namespace Scuffleton
