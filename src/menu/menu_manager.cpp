/*
 * Drives the main menu: SceneStart finds the panels, applies the sound settings, wires the buttons
 * and reopens a view after a match, while Frame handles the water and the Back key.
 * MainCheck::Instance carries the mode and replay flags, and the preferences keep the level. The
 * list entries double as data: an entry's name is the scene to load, and its picture and first
 * label feed the adventure draw.
 */
#include "menu/menu_manager.h"

#include <algorithm>

#include "ads/google_ads_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "shell/main_check.h"
#include "shell/static_data.h"
#include "sound/sound_controller.h"
#include "sound/sound_settings.h"
#include "util/tween_control.h"

namespace Scuffleton {

namespace {
engine::PreferencesStore& Prefs() {
    return engine::PreferencesStore::Current();
}

void Show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void MenuManager::Created() {
    Instance = this;
}

void MenuManager::Destroyed() {
    // A newer menu may already have registered itself; clearing unconditionally would wipe its
    // pointer.
    if (Instance == this) Instance = nullptr;
}

engine::Object* MenuManager::Entries() const {
    engine::Object* map = SelectMap.get();
    engine::Object* view = map ? map->Child(0) : nullptr;
    engine::Object* content = view ? view->Child(0) : nullptr;
    return content ? content : lstGame.get();
}

engine::Object* MenuManager::ListPanel() const {
    engine::Object* map = SelectMap.get();
    return map ? map->parent() : nullptr;
}

void MenuManager::ClickSound() {
    if (auto* s = SoundController::instance.get()) s->PlaySfx("button", false);
}

void MenuManager::SceneStart() {
    SelectMap = engine::Object::Find("SelectMap");
    MainCheck* app = MainCheck::Instance;
    if (app && app->isFisrtTime) {
        // The launch pass: the first mini-game's scene carries the loading screen.
        engine::Object* entries = Entries();
        // An entry is named after its scene. SceneStart carries on after this call, so the menu is
        // still set up on the launch pass.
        if (engine::Object* first = entries ? entries->Child(0) : nullptr)
            engine::Engine::Get().LoadScene(first->name);
        Show(loading.get(), true);
    } else {
        Show(loading.get(), false);
    }
    panelSetting = engine::Object::Find("PanelSetting");
    lstGame = engine::Object::Find("lstGame");
    Show(panelAdvanture.get(), false);
    Show(ListPanel(), true);
    // Both change handlers work from the sliders, so GetStatusVolume is given them first; all
    // three calls come before Play.
    GetStatusVolume();
    OnValueMusicChanged();
    OnValueSoundChanged();
    // The music starts only now, muted or not as the stored setting says.
    if (auto* m = sound.get()) {
        m->SetLoop(true);
        m->Play();
    }
    // Zero scale, not SetActive, hides this panel: the open and close tweens work on scale, and
    // Frame tests it.
    if (auto* p = panelSetting.get()) p->SetLocalScale(engine::Vec3::Zero());
    Addlistenner();
    // The pool holds child positions, 0 to 7 for eight entries. RandomGameInAdvanture does nothing
    // while it is empty, so this has to precede the first draw below.
    if (engine::Object* entries = Entries())
        for (size_t i = 0; i < entries->ChildCount(); ++i)
            lstIndexGame.push_back(static_cast<std::int32_t>(i));
    LoadLevel();
    // On the first run the level starts at 1 and a game is drawn; the label catches up when
    // OnClickAdvanture calls LoadLevel again.
    if (!Prefs().HasKey("level")) {
        Prefs().SetInt("level", 1);
        RandomGameInAdvanture();
    }
    // Without isRePlay the visit ends here with adventure mode off, before a view is reopened or
    // the banner is requested.
    if (!app || !app->isRePlay) {
        if (app) app->isAdvanture = false;
        return;
    }
    if (!app->isAdvanture) {
        OnClickQuickGame();
    } else if (app->isWin) {
        // The draw has to come first: OnClickPlayAdvanture loads the scene named by the label that
        // the draw writes.
        OnClickAdvanture(1);
        if (app->isContinue) OnClickPlayAdvanture();
    } else {
        OnClickAdvanture(0);
    }
    if (auto* ads = GoogleAdsController::instance) ads->LoadBannerAdmod(false);
}

void MenuManager::Frame() {
    if (auto* content = lstGame.get(); content && lstWater.size() >= 2) {
        // The list springs back to 0, so a drag to the right gives a positive x and shows the
        // surge, entry 0; at rest or pulled left, entry 1 shows.
        bool pulledRight = content->anchoredPosition().x > 0;
        Show(lstWater[0].get(), pulledRight);
        Show(lstWater[1].get(), !pulledRight);
    }
    // Back (Esc) leaves the topmost open panel, as its close button would.
    if (engine::Engine::Get().input().TakeBack()) {
        engine::Object* setting = panelSetting.get();
        engine::Object* adv = panelAdvanture.get();
        engine::Object* list = ListPanel();
        // One panel closes per press, settings first. Going through Click runs the button's own
        // listeners, click sound included.
        if (setting && setting->localScale().x > 0.01f && btnCloseSetting)
            btnCloseSetting->Click();
        else if (adv && adv->activeSelf() && btnCloseAdvanture)
            btnCloseAdvanture->Click();
        else if (list && list->activeSelf() && btnBack)
            btnBack->Click();
    }
}

void MenuManager::Disabled() {
    if (auto* ads = GoogleAdsController::instance) ads->HideBanner();
}

// Meant to run once per menu: a second call would add every listener again. Buttons that are not
// set are skipped, and the handlers capture this, so the manager must outlive their clicks.
void MenuManager::Addlistenner() {
    auto wire = [](const engine::Ref<engine::Button>& b, std::function<void()> f) {
        if (auto* btn = b.get())
            btn->AddListener([f = std::move(f)] {
                ClickSound();
                f();
            });
    };
    if (engine::Object* entries = Entries()) {
        for (auto& entry : entries->children()) {
            auto* btn = entry->Get<engine::Button>();
            if (!btn) continue;
            std::string scene = entry->name;
            btn->AddListener([scene] {
                ClickSound();
                if (auto* app = MainCheck::Instance) {
                    app->countTurnPlay += 1;
                    app->ShowFullAds5Play();
                }
                engine::Engine::Get().LoadScene(scene);
            });
        }
    }
    wire(btnQuickGame, [this] { OnClickQuickGame(); });
    wire(btnBack, [this] { OnClickBack(); });
    wire(btnSetting, [this] { OnClickSetting(); });
    wire(btnCloseSetting, [this] { OnClickCloseSetting(); });
    wire(btnAds, [this] { OnClickAds(); });
    wire(btnAdvanture, [this] { OnClickAdvanture(0); });
    wire(btnPlay, [this] { OnClickPlayAdvanture(); });
    wire(btnReroll, [this] { OnClickReroll(); });
    wire(btnCloseAdvanture, [this] { OnClickCloseAdvanture(); });
}

void MenuManager::LoadLevel() {
    if (auto* t = txtLevel.get()) t->text = "Level " + std::to_string(Prefs().GetInt("level", 0));
}

void MenuManager::RandomGameInAdvanture() {
    engine::Object* entries = Entries();
    if (!entries || lstIndexGame.empty()) return;
    std::int32_t index = RandomSingleObject<std::int32_t>::GetRandom(lstIndexGame);
    engine::Object* entry = entries->Child(static_cast<size_t>(index));
    if (!entry) return;
    if (engine::Object* pictureHolder = entry->Child(1))
        if (auto* picture = pictureHolder->Get<engine::Image>(); picture && ImgGameRandom)
            ImgGameRandom->sprite = picture->sprite;
    // The first label must be the game's name; picking up the hazard label instead would also
    // break OnClickPlayAdvanture, which derives the scene from this text.
    if (auto* name = entry->GetInDescendants<engine::Label>(); name && txtGameRandom)
        txtGameRandom->text = name->text;
}

// Opens the adventure panel and counts a turn. Only isRanDom == 1 draws a new game; other values
// keep the one displayed.
void MenuManager::OnClickAdvanture(int isRanDom) {
    MainCheck* app = MainCheck::Instance;
    if (app) {
        app->countTurnPlay += 1;
        app->ShowFullAds5Play();
    }
    if (engine::Object* panel = panelAdvanture.get()) {
        panel->SetActive(true);
        // The card pops in; the panel itself (and its cover) is there at once.
        if (engine::Object* box = panel->FindChild("Box"))
            TweenControl::GetInstance()->ScaleFromZero(box, 0.4f, nullptr, EaseType::OutBack);
    }
    if (app) app->isAdvanture = true;
    LoadLevel();
    if (isRanDom == 1) RandomGameInAdvanture();
}

void MenuManager::OnClickPlayAdvanture() {
    auto* label = txtGameRandom.get();
    if (!label) return;
    // Scene names are the labels without spaces: "Two Words" would load "TwoWords". Case and
    // punctuation pass through unchanged, so an edited label has to keep this match.
    std::string scene = label->text;
    scene.erase(std::remove(scene.begin(), scene.end(), ' '), scene.end());
    engine::Engine::Get().LoadScene(scene);
}

void MenuManager::OnClickQuickGame() {
    if (auto* app = MainCheck::Instance) app->isAdvanture = false;
    Show(ListPanel(), true);
}

void MenuManager::OnClickBack() {
    Show(ListPanel(), false);
}

void MenuManager::OnClickReroll() {
    if (auto* ads = GoogleAdsController::instance) ads->ShowVideoAds();
}

void MenuManager::OnClickCloseAdvanture() {
    // Undoes the flag set on opening, so a pick from the list afterwards does not start in
    // adventure mode.
    if (auto* app = MainCheck::Instance) app->isAdvanture = false;
    Show(panelAdvanture.get(), false);
}

void MenuManager::OnClickSetting() {
    if (auto* p = panelSetting.get())
        TweenControl::GetInstance()->ScaleFromZero(p, 0.5f, nullptr, EaseType::OutBack);
}

void MenuManager::OnClickCloseSetting() {
    if (auto* p = panelSetting.get())
        TweenControl::GetInstance()->ScaleFromOne(p, 0.5f, nullptr, EaseType::InBack);
}

void MenuManager::OnClickAds() {}

void MenuManager::GetStatusVolume() {
    SoundSettings::GetStatusVolume(musicSlider.get(), soundSlider.get());
}

void MenuManager::OnValueMusicChanged() {
    SoundSettings::OnValueMusicChanged(musicSlider.get(), sound.get());
}

void MenuManager::OnValueSoundChanged() {
    SoundSettings::OnValueSoundChanged(soundSlider.get());
}

}  // namespace Scuffleton
