#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

// Small pieces shared by the menu's panels and the seat panel: icons drawn by code and the
// round icon buttons that carry them.
namespace Scuffleton::MenuWidgets {

enum class Icon { Close, Gear, Video, Ads, Back, Home };

engine::SpriteRef IconSprite(Icon icon);

// A round button of `diameter` with an icon child named "Icon".
engine::Button* IconButton(engine::Object* parent, const std::string& name, Icon icon,
                           engine::Vec2 at, float diameter, engine::Color color);

// The round red close button placed on a panel box's top-right corner.
engine::Button* CloseButton(engine::Object* box, const std::string& name);

// Keeps a label reading "ON" or "OFF" as an on/off slider stands.
class SwitchState : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    void Frame() override;
};

// The state label beside an on/off slider made by Kit::Switch.
engine::Label* SwitchStateLabel(engine::Object* parent, engine::Slider* slider);

}  // namespace Scuffleton::MenuWidgets
