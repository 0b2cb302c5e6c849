#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/core/painter.h"

namespace engine {

// A line of text centred in the object's rectangle. The font size is in the object's own
// units, so it scales with the canvas and with pop-in tweens.
class Label : public Component {
  public:
    std::string text;
    float fontSize = 48;
    Color color{255, 255, 255, 255};
    TextAlign align = TextAlign::Center;
    // Shrinks the text to fit the rectangle's width when it would overflow.
    bool fitWidth = true;
    Color shadow{0, 0, 0, 0};

    void Draw(Painter& p) override;
};

}  // namespace engine
