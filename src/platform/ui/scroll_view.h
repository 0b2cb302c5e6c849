#pragma once
#include "platform/ui/pointer.h"

namespace engine {

// A horizontal scroll view over its `content` child. Dragging moves the content; past its
// bounds the content follows at half the pull and springs back when released.
class ScrollView : public PointerHandler {
  public:
    Ref<Object> content;
    float minX = 0;  // anchored x bounds of the content
    float maxX = 0;
    float springRate = 12;

    bool StealsDrags() const override { return true; }
    bool dragging() const { return dragging_; }
    void PointerDown(const PointerData&) override;
    void PointerDrag(const PointerData&) override;
    void PointerUp(const PointerData&, bool) override { dragging_ = false; }
    void PointerCancel(const PointerData&) override { dragging_ = false; }
    void Frame() override;

  private:
    bool dragging_ = false;
    float startX_ = 0;
};

}  // namespace engine
