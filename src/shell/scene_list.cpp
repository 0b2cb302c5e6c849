/*
 * Builds the table of eight mini-games on the first call and returns a reference to that same list
 * afterwards.
 */
#include "shell/scene_list.h"

#include "games/game1/game1_scene.h"
#include "games/game2/game2_scene.h"
#include "games/game3/game3_scene.h"
#include "games/game4/game4_scene.h"
#include "games/game5/game5_scene.h"
#include "games/game6/game6_scene.h"
#include "games/game7/game7_scene.h"
#include "games/game8/game8_scene.h"

namespace Scuffleton {

const std::vector<MiniGameScene>& MiniGameScenes() {
    static const std::vector<MiniGameScene> list = [] {
        std::vector<MiniGameScene> l;
        for (int i = 1; i <= 8; ++i)
            l.push_back({"Game" + std::to_string(i), "Game " + std::to_string(i), {}});
        // Index i belongs to game i + 1: the loop gave l[0] the scene "Game1" and the label "Game
        // 1", so it needs Game1's builder. A builder at another index would open a different game
        // under that name.
        l[0].build = Game1::BuildScene;
        l[1].build = Game2::BuildScene;
        l[2].build = Game3::BuildScene;
        l[3].build = Game4::BuildScene;
        l[4].build = Game5::BuildScene;
        l[5].build = Game6::BuildScene;
        l[6].build = Game7::BuildScene;
        l[7].build = Game8::BuildScene;
        return l;
    }();
    return list;
}

}  // namespace Scuffleton
