#pragma once
#include "platform/ads/ad_kinds.h"
#include "platform/core/object.h"

namespace engine::ads {

// The advert itself: a bright card for a made-up product, drawn by code in the object's
// rectangle, clearly not part of the game. Each network has its own sample brand.
class AdCard : public Component {
  public:
    enum class Layout { Strip, Rectangle, FullScreen };

    Network network = Network::First;
    Layout layout = Layout::FullScreen;
    // A video's progress from 0 to 1; below 0 for adverts that are not videos.
    float progress = -1;

    // A banner's card in Draw and its product, which moves, in DrawMoving, so that the card
    // can be kept (KeptDrawing); a full-screen advert draws everything in Draw.
    void Draw(Painter& p) override;
    void DrawMoving(Painter& p) override;

  private:
    void DrawPart(Painter& p, bool moving);
};

}  // namespace engine::ads
