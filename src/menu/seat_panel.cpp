#include "menu/seat_panel.h"

#include <string>
#include <vector>

#include "match/figures.h"
#include "menu/menu_widgets.h"
#include "menu/seat_face.h"
#include "menu/set_mode_player.h"
#include "util/ui_kit.h"

namespace Scuffleton {

namespace P = Kit::Palette;
using engine::Object;
using engine::Vec2;

namespace {

constexpr Vec2 kBoxSize{960, 1320};
constexpr Vec2 kSeatSize{410, 380};

engine::Button* SeatButton(Object* box, int seat, Vec2 at) {
    engine::Color color = P::kSeat[seat];
    Object* o = Kit::Box(box, "Seat " + std::to_string(seat + 1), at, kSeatSize, color, 40);
    auto* button = o->Add<engine::Button>();
    button->seat = seat + 1;  // that seat's own keys or controller change it
    Kit::Box(o, "Shine", {0, kSeatSize.y * 0.5f - 24}, {kSeatSize.x - 40, 20}, {255, 255, 255, 60},
             10);
    Kit::Node(o, "Face", {0, 0}, kSeatSize)->Add<SeatFace>()->color = color;
    // The first label is the seat's value: the seat list is read from it.
    // A new panel seats one person; bots fill the other seats, as the menu promises.
    std::vector<std::string> cycle = {"PLAYER", "BOT", "NONE"};
    if (seat > 0) cycle = {"BOT", "NONE", "PLAYER"};
    Kit::Text(o, "txtBtn", cycle[0], {0, -kSeatSize.y * 0.5f + 70}, 66, Kit::ReadableOn(color),
              {kSeatSize.x - 40, 0});
    // The seat's marker, as its character wears it in the match.
    auto* marker =
        Kit::Node(o, "Badge", {-kSeatSize.x * 0.5f + 62, kSeatSize.y * 0.5f - 66}, {84, 84})
            ->Add<SeatMarker>();
    marker->seat = seat + 1;
    marker->color = Kit::Darker(color, 0.8f);
    auto* mode = o->Add<SetModePlayer>();
    mode->lstStringMode = cycle;
    return button;
}

}  // namespace

ModePlayerController* BuildSeatPanel(Object& canvas) {
    Object* root = nullptr;
    Object* box = Kit::Panel(&canvas, "PanelModePlayer", kBoxSize, &root, "CHOOSE PLAYERS");
    auto* panel = root->Add<ModePlayerController>();
    Kit::Text(box, "Hint", "Tap a seat or press its keys: PLAYER, BOT, NONE",
              {0, kBoxSize.y * 0.5f - 178}, 44, P::kTextDim, {kBoxSize.x - 120, 0});
    // Each seat where its joystick sits: 1 bottom left, 2 bottom right, 3 top right, 4 top left.
    const Vec2 places[4] = {{-220, -170}, {220, -170}, {220, 240}, {-220, 240}};
    for (int i = 0; i < 4; ++i) panel->lstBtnModePlayer.emplace_back(SeatButton(box, i, places[i]));
    panel->btnPlay = Kit::MakeButton(box, "btnPlay", "PLAY", {0, -kBoxSize.y * 0.5f + 130},
                                     {460, 150}, P::kGo, 72);
    panel->btnPlay->focusFirst = true;
    panel->btnClose = MenuWidgets::CloseButton(box, "btnClose");
    return panel;
}

}  // namespace Scuffleton
