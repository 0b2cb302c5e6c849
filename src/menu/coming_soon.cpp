/*
 * Builds a placeholder scene by looking its name up in the list of mini-games and laying out a
 * card for the entry found. One index serves both the list and GamePicture, so the two must keep
 * the same order.
 */
#include "menu/coming_soon.h"

#include "menu/game_pictures.h"
#include "menu/menu_decor.h"
#include "menu/menu_widgets.h"
#include "platform/core/engine.h"
#include "shell/scene_list.h"
#include "sound/sound_controller.h"
#include "util/ui_kit.h"

namespace Scuffleton {

namespace P = Kit::Palette;
using engine::Object;

void BuildComingSoonScene(Object& canvas, const std::string& sceneName) {
    const auto& games = MiniGameScenes();
    // A name not in the list keeps these values: the title shows the scene name itself and
    // GamePicture(-1) gives the plain arena.
    int index = -1;
    std::string label = sceneName;
    for (size_t i = 0; i < games.size(); ++i)
        if (games[i].scene == sceneName) {
            index = static_cast<int>(i);
            label = games[i].label;
        }

    Kit::Node(&canvas, "Background", {0, 0}, {1080, 1920})->Add<MenuBackdrop>();
    Object* card = Kit::Node(&canvas, "Card", {0, 60}, {896, 1256});
    // 16 units larger than the box both ways, which leaves a rim of 8 on each side.
    Kit::Box(card, "Edge", {0, 0}, {896, 1256}, P::kPanelEdge, 48);
    Object* box = Kit::Box(card, "Box", {0, 0}, {880, 1240}, P::kPanel, 42);
    card->Add<PopIn>();

    Kit::Text(box, "Title", label, {0, 520}, 96, P::kAccent, {760, 0});
    Object* frame = Kit::Box(box, "PictureFrame", {0, 170}, {720, 500}, P::kPanelEdge, 36);
    Kit::Node(frame, "Picture", {0, 0}, {696, 476})->Add<engine::Image>()->sprite =
        GamePicture(index);
    Kit::Text(box, "Soon", "COMING SOON", {0, -190}, 88, P::kText, {760, 0});
    Kit::Text(box, "Line", "This mini-game is on its way.", {0, -290}, 46, P::kTextDim, {760, 0});
    engine::Button* home =
        Kit::MakeButton(box, "btnHome", "HOME", {0, -470}, {440, 150}, P::kBlue, 68);
    home->AddListener([] {
        // Without a sound controller the press still loads the menu.
        if (auto* s = SoundController::instance.get()) s->PlaySfx("button", false);
        engine::Engine::Get().LoadScene("MainMenu");
    });
}

}  // namespace Scuffleton
