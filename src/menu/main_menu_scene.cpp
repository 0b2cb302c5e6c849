#include "menu/main_menu_scene.h"

#include <string>

#include "match/figures.h"
#include "menu/game_pictures.h"
#include "menu/menu_decor.h"
#include "menu/menu_manager.h"
#include "menu/menu_widgets.h"
#include "platform/audio/audio_source.h"
#include "platform/core/render.h"
#include "platform/core/screen_anchor.h"
#include "platform/ui/scroll_view.h"
#include "shell/main_check.h"
#include "shell/scene_list.h"
#include "util/ui_kit.h"

// Layout on the 1920-high reference canvas (1080 wide on the default screen): the title and
// the two round buttons across the top; below them either the home view (four characters and
// the two big mode buttons) or the list panel covering it (a 2 x 4 grid of cards, so every
// mini-game is in sight at once, dragged sideways with a spring back); the water along the
// bottom edge; the adventure and settings panels and the launch cover above everything.
// On other shapes the round buttons keep to their corners (back to its side), the backdrop
// and the water stretch over the screen, and the rest stays centred.

namespace Scuffleton {

namespace P = Kit::Palette;
using engine::Object;
using engine::Vec2;

namespace {

constexpr engine::Color kCard{56, 66, 104, 255};
constexpr Vec2 kCardSize{480, 290};
constexpr float kListTop = 475;  // reference y of the first row's top edge

// What each mini-game throws at the characters, under the card's name.
const char* const kHazards[8] = {"Guard",  "Rocks",   "Penguins", "Bombs",
                                 "Drills", "Kickers", "Archers",  "Shooters"};

void Header(Object& canvas, MenuManager* menu) {
    auto* title = Kit::Text(&canvas, "Title", "SCUFFLETON", {0, 770}, 124, P::kAccent, {760, 0});
    title->shadow = {0, 0, 0, 140};
    Kit::Text(&canvas, "Subtitle", "PARTY ARENA FOR 1-4 PLAYERS", {0, 668}, 42, P::kTextDim,
              {760, 0});
    menu->btnSetting = MenuWidgets::IconButton(&canvas, "btnSetting", MenuWidgets::Icon::Gear,
                                               {440, 875}, 110, P::kGrey);
    engine::AnchorToEdge(&menu->btnSetting->object(), {1, 1});
    menu->btnAds = MenuWidgets::IconButton(&canvas, "btnAds", MenuWidgets::Icon::Ads, {-440, 875},
                                           110, P::kGrey);
    engine::AnchorToEdge(&menu->btnAds->object(), {-1, 1});
}

engine::Button* ModeButton(Object* parent, const std::string& name, const std::string& text,
                           const std::string& line, Vec2 at, engine::Color color) {
    engine::Button* b = Kit::MakeButton(parent, name, text, at, {720, 190}, color, 76);
    Object& o = b->object();
    if (Object* label = o.FindChild("Text")) label->SetAnchoredY(22);
    Kit::Text(&o, "Line", line, {0, -48}, 38, {235, 240, 255, 220}, {640, 0});
    return b;
}

void HomeView(Object& canvas, MenuManager* menu) {
    Object* home = Kit::Node(&canvas, "Home", {0, 0}, {1080, 1920});
    Object* crowd = Kit::Node(home, "Crowd", {0, 360}, {900, 200});
    for (int i = 0; i < 4; ++i) {
        Object* f = Kit::Node(crowd, "Figure" + std::to_string(i + 1), {-315.0f + i * 210.0f, 0},
                              {150, 150});
        f->SetLocalRotation(90);  // eyes up, name tag below
        auto* fig = f->Add<CharacterFigure>();
        fig->color = P::kSeat[i];
        fig->seat = i + 1;
        fig->radius = 72;
    }
    menu->btnQuickGame = ModeButton(home, "btnQuickGame", "QUICK GAME", "Pick any of the 8 games",
                                    {0, 20}, P::kBlue);
    menu->btnAdvanture =
        ModeButton(home, "btnAdvanture", "ADVENTURE", "A new game every level", {0, -230}, P::kGo);
    menu->btnQuickGame->focusFirst = true;
    Object* tip = Kit::Box(home, "Tip", {0, -520}, {760, 170}, {255, 255, 255, 14}, 36);
    Kit::Text(tip, "Line1", "Up to 4 players on one screen", {0, 30}, 42, P::kTextDim, {700, 0});
    Kit::Text(tip, "Line2", "Empty seats are played by bots", {0, -30}, 42, P::kTextDim, {700, 0});
}

Object* Card(Object* content, int index, const MiniGameScene& game, Vec2 at) {
    Object* card = Kit::Box(content, game.scene, at, kCardSize, kCard, 34);
    // The list opens with the focus on its first card.
    card->Add<engine::Button>()->focusFirst = index == 0;
    // Child 0: the name, the card's first label; child 1: the picture.
    auto* name = Kit::Text(card, "Text", game.label, {-60, -112}, 50, P::kText, {320, 60});
    name->align = engine::TextAlign::Left;
    Object* picture = Kit::Node(card, "Picture", {0, 28}, {kCardSize.x - 28, kCardSize.y - 86});
    picture->Add<engine::Image>()->sprite = GamePicture(index);
    auto* hazard = Kit::Text(card, "Hazard", index < 8 ? kHazards[index] : "", {120, -112}, 36,
                             P::kTextDim, {200, 50});
    hazard->align = engine::TextAlign::Right;
    return card;
}

void ListPanel(Object& canvas, MenuManager* menu) {
    Object* panel = Kit::Node(&canvas, "PanelList", {0, 0}, {1080, 1920});
    // Hides the home view with the same backdrop, so the two views join seamlessly, and keeps
    // presses from reaching the home buttons underneath.
    Object* backdrop = Kit::Node(panel, "Backdrop", {0, 0}, {1080, 1920});
    engine::StretchOverScreen(backdrop, true, true);
    backdrop->Add<MenuBackdrop>();
    auto* blocker = backdrop->Add<engine::Image>();
    blocker->color = {0, 0, 0, 0};
    blocker->blocksPointer = true;
    menu->btnBack = MenuWidgets::IconButton(panel, "btnBack", MenuWidgets::Icon::Back, {-440, 560},
                                            110, P::kGrey);
    engine::AnchorToEdge(&menu->btnBack->object(), {-1, 0});
    Kit::Text(panel, "Title", "CHOOSE A GAME", {0, 560}, 72, P::kText, {640, 0});

    const auto& games = MiniGameScenes();
    const int rows = static_cast<int>((games.size() + 1) / 2);
    const float gap = 22;
    const float height = rows * kCardSize.y + (rows - 1) * gap;
    Object* map = Kit::Node(panel, "SelectMap", {0, kListTop - height * 0.5f}, {1080, height});
    // The view takes drags anywhere over the grid; the content springs back to 0.
    Object* view = Kit::Node(map, "Viewport", {0, 0}, {1080, height});
    auto* scroll = view->Add<engine::ScrollView>();
    Object* content = Kit::Node(view, "lstGame", {0, 0}, {1000, height});
    // The cards and their arenas are drawn once and kept until the list moves; only the
    // pictures' figures are drawn every frame.
    content->Add<engine::KeptDrawing>();
    scroll->content = content;
    scroll->minX = 0;
    scroll->maxX = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        int row = static_cast<int>(i) / 2, col = static_cast<int>(i) % 2;
        Vec2 at{col == 0 ? -252.0f : 252.0f,
                height * 0.5f - kCardSize.y * 0.5f - row * (kCardSize.y + gap)};
        Card(content, static_cast<int>(i), games[i], at);
    }
    menu->SelectMap = map;
    menu->lstGame = content;
}

void Water(Object& canvas, MenuManager* menu) {
    Object* water = Kit::Node(&canvas, "lstWater", {0, -860}, {1400, 200});
    engine::StretchOverScreen(water, true, false, {0, -1});
    for (int i = 0; i < 2; ++i) {
        Object* w = Kit::Node(water, "Water" + std::to_string(i), {0, 0}, {1400, 200});
        engine::StretchOverScreen(w, true, false, {0, -1});
        w->Add<WaterWaves>()->surge = i == 0;
        menu->lstWater.emplace_back(w);
    }
}

void AdventurePanel(Object& canvas, MenuManager* menu) {
    Object* root = nullptr;
    Object* box = Kit::Panel(&canvas, "panelAdvanture", {880, 1180}, &root, "ADVENTURE");
    box->Add<PopIn>()->seconds = 0.3f;
    Object* pill = Kit::Box(box, "LevelPill", {0, 392}, {300, 84}, P::kBlue, 42);
    menu->txtLevel = Kit::Text(pill, "txtLevel", "Level 0", {0, 0}, 54, P::kText, {280, 0});
    Object* frame = Kit::Box(box, "PictureFrame", {0, 128}, {700, 410}, P::kPanelEdge, 36);
    Object* img = Kit::Node(frame, "ImgGameRandom", {0, 0}, {676, 386});
    auto* image = img->Add<engine::Image>();
    // Until a draw, the panel shows the first mini-game.
    image->sprite = GamePicture(0);
    menu->ImgGameRandom = image;
    const auto& games = MiniGameScenes();
    menu->txtGameRandom = Kit::Text(box, "txtGameRandom", games.empty() ? "" : games[0].label,
                                    {0, -150}, 80, P::kAccent, {700, 0});
    menu->btnPlay = Kit::MakeButton(box, "btnPlay", "PLAY", {0, -300}, {460, 150}, P::kGo, 72);
    menu->btnPlay->focusFirst = true;
    engine::Button* reroll =
        Kit::MakeButton(box, "btnReroll", "NEW GAME", {0, -462}, {460, 116}, P::kBlue, 50);
    if (Object* label = reroll->object().FindChild("Text")) {
        label->SetAnchoredX(40);
        label->size.x = 320;
    }
    Object* icon = Kit::Node(&reroll->object(), "Video", {-165, 0}, {72, 56});
    icon->Add<engine::Image>()->sprite = MenuWidgets::IconSprite(MenuWidgets::Icon::Video);
    menu->btnReroll = reroll;
    menu->btnCloseAdvanture = MenuWidgets::CloseButton(box, "btnCloseAdvanture");
    menu->panelAdvanture = root;
}

void SettingsPanel(Object& canvas, MenuManager* menu) {
    Object* root = nullptr;
    Object* box = Kit::Panel(&canvas, "PanelSetting", {820, 720}, &root, "SETTINGS");
    engine::Ref<MenuManager> owner = menu;
    engine::Slider* music = Kit::Switch(box, "musicSlider", "MUSIC", {-40, 90});
    MenuWidgets::SwitchStateLabel(box, music);
    music->AddListener([owner](float) {
        if (auto* m = owner.get()) m->OnValueMusicChanged();
    });
    engine::Slider* sfx = Kit::Switch(box, "soundSlider", "SOUND", {-40, -80});
    MenuWidgets::SwitchStateLabel(box, sfx);
    sfx->AddListener([owner](float) {
        if (auto* m = owner.get()) m->OnValueSoundChanged();
    });
    Kit::Text(box, "Note", "Saved on this device", {0, -250}, 38, P::kTextDim, {700, 0});
    music->focusFirst = true;
    menu->musicSlider = music;
    menu->soundSlider = sfx;
    menu->btnCloseSetting = MenuWidgets::CloseButton(box, "btnCloseSetting");
    menu->panelSetting = root;
}

void LoadingCover(Object& canvas, MenuManager* menu) {
    Object* cover = Kit::Cover(&canvas, "loading", P::kBackground);
    Kit::Text(cover, "Text", "Loading...", {0, -40}, 72, P::kText, {800, 0});
    Kit::Node(cover, "Spinner", {0, 140}, {160, 160})->Add<LoadingSpinner>();
    menu->loading = cover;
}

}  // namespace

void BuildMainMenu(Object& canvas) {
    // A new app state object at every visit; only the first of the run stays.
    Object::Create("MainCheck")->Add<MainCheck>();

    Object* background = Kit::Node(&canvas, "Background", {0, 0}, {1080, 1920});
    background->Add<MenuBackdrop>();
    engine::StretchOverScreen(background, true, true);
    Object* menuObj = Kit::Node(&canvas, "MenuManager", {0, 0});
    auto* menu = menuObj->Add<MenuManager>();
    Object* music = Object::Create("sound", &canvas);
    auto* src = music->Add<engine::AudioSource>("music_menu", true);
    src->SetVolume(0.5f);
    menu->sound = src;

    HomeView(canvas, menu);
    ListPanel(canvas, menu);
    Header(canvas, menu);
    Water(canvas, menu);
    AdventurePanel(canvas, menu);
    SettingsPanel(canvas, menu);
    LoadingCover(canvas, menu);
}

}  // namespace Scuffleton
