#pragma once
#include "platform/core/object.h"

namespace Scuffleton {

// Builds the scene "MainMenu": the app state object, the title and the home buttons, the
// mini-game list, the adventure and settings panels, the water along the bottom, the launch
// cover and the menu controller that runs them.
void BuildMainMenu(engine::Object& canvas);

}  // namespace Scuffleton
