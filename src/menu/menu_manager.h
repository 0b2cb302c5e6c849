#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "util/random_single_object.h"

namespace Scuffleton {

// The main menu: the quick-game list, the adventure panel with its random draw, the settings
// panel, the launch redirect and what to reopen on the way back from a match.
class MenuManager : public engine::Component {
  public:
    static inline MenuManager* Instance = nullptr;

    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::Object> panelAdvanture;
    engine::Ref<engine::Image> ImgGameRandom;
    engine::Ref<engine::Label> txtGameRandom;
    engine::Ref<engine::Label> txtLevel;
    engine::Ref<engine::Button> btnReroll;
    engine::Ref<engine::Button> btnPlay;
    std::int32_t level = 0;
    engine::Ref<engine::Object> SelectMap;
    engine::Ref<engine::Object> panelSetting;
    engine::Ref<engine::Object> loading;
    engine::Ref<engine::Object> lstGame;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Button> btnAdvanture;
    engine::Ref<engine::Button> btnQuickGame;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnAds;
    engine::Ref<engine::Button> btnCloseSetting;
    engine::Ref<engine::Button> btnCloseAdvanture;
    engine::Ref<engine::AudioSource> musicBG;
    engine::Ref<engine::Label> txtCoin;
    std::vector<engine::Ref<engine::Object>> lstWater;
    PoolList<std::int32_t> lstIndexGame;

    void LoadLevel();
    void RandomGameInAdvanture();
    void OnClickAdvanture(int isRanDom);
    void OnClickPlayAdvanture();
    void OnClickQuickGame();
    void OnClickBack();
    void OnClickReroll();
    void OnClickCloseAdvanture();
    void OnClickSetting();
    void OnClickCloseSetting();
    void OnClickAds();
    void GetStatusVolume();
    void OnValueMusicChanged();
    void OnValueSoundChanged();
    void Addlistenner();

    void Created() override;
    void SceneStart() override;
    void Frame() override;
    void Disabled() override;
    void Destroyed() override;

  private:
    // The object holding one child per mini-game entry: the first child of the first child
    // of "SelectMap".
    engine::Object* Entries() const;
    // The list panel: the parent of "SelectMap".
    engine::Object* ListPanel() const;
    static void ClickSound();
};

}  // namespace Scuffleton
