#include "platform/ads/ad_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_card.h"
#include "platform/core/engine.h"
#include "platform/core/render.h"
#include "platform/core/screen_anchor.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace engine::ads {

namespace {

// The SDKs size banners in points on a screen about this many points wide.
constexpr float kScreenPoints = 360;

constexpr Color kCover{0, 0, 0, 255};
constexpr Color kControl{20, 20, 28, 200};
constexpr Color kWhite{255, 255, 255, 255};

Object* Node(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
    Object* o = Object::Create(name, parent);
    o->SetAnchored(at);
    o->size = size;
    return o;
}

Button* MakeButton(Object* parent, const std::string& name, const std::string& text, Vec2 at,
                   Vec2 size, float fontSize, std::function<void()> onClick) {
    Object* o = Node(parent, name, at, size);
    auto* face = o->Add<Image>();
    face->color = kControl;
    face->cornerRadius = size.y * 0.5f;
    auto* button = o->Add<Button>();
    button->AddListener(std::move(onClick));
    auto* label = Node(o, "Text", {0, 0}, size)->Add<Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = kWhite;
    return button;
}

const char* BannerName(const BannerLook& look) {
    if (look.network == Network::Second) return "adFallbackBanner";
    return look.points.y > 100 ? "adBannerSquare" : "adBanner";
}

}  // namespace

AdScreen::~AdScreen() {
    // The engine is going down with the advert still up: leave it unfrozen.
    if (froze_ && Engine::Exists()) Engine::Get().SetGameFrozen(false);
}

void AdScreen::Emit(Network n, Format f, const char* what) {
    Engine::Get().events().Emit(
        "ad", {{"network", NetworkName(n)}, {"format", FormatName(f)}, {"event", what}});
}

int AdScreen::AddBanner(BannerLook look, std::weak_ptr<const void> owner) {
    int id = nextBanner_++;
    Emit(look.network, Format::Banner, "shown");
    banners_.push_back({id, std::move(look), std::move(owner)});
    Rebuild();
    return id;
}

void AdScreen::RemoveBanner(int id) {
    auto it = std::find_if(banners_.begin(), banners_.end(), [id](auto& b) { return b.id == id; });
    if (it == banners_.end()) return;
    Network n = it->look.network;
    banners_.erase(it);
    Emit(n, Format::Banner, "closed");
    Rebuild();
}

void AdScreen::PruneBanners() {
    bool gone = false;
    for (auto it = banners_.begin(); it != banners_.end();) {
        if (it->owner.expired()) {
            Emit(it->look.network, Format::Banner, "closed");
            it = banners_.erase(it);
            gone = true;
        } else {
            ++it;
        }
    }
    if (gone) Rebuild();
}

bool AdScreen::ShowFullScreen(FullScreenAd ad) {
    if (full_) return false;
    Engine& e = Engine::Get();
    full_ = Full{std::move(ad), e.frameCount()};
    Emit(full_->ad.network, full_->ad.format, "shown");
    Rebuild();
    return true;
}

void AdScreen::End(bool skipped) {
    if (!full_) return;
    Full f = std::move(*full_);
    full_.reset();
    if (froze_) {
        Engine::Get().SetGameFrozen(false);
        froze_ = false;
    }
    if (f.ad.format == Format::Video && skipped) Emit(f.ad.network, f.ad.format, "skipped");
    Emit(f.ad.network, f.ad.format, "closed");
    Rebuild();
    if (f.ad.onClosed) f.ad.onClosed(f.finished);
}

void AdScreen::Close() {
    End(full_ && !full_->finished);
}

void AdScreen::Skip() {
    if (full_ && full_->ad.skippable && !full_->finished) End(true);
}

void AdScreen::RouteBack(Input& input) {
    if (!full_) return;
    if (input.TakeBack() && (full_->ad.format == Format::Interstitial || full_->finished)) Close();
}

void AdScreen::Advance(double dt) {
    PruneBanners();
    if (!root_ && (full_ || !banners_.empty())) Rebuild();
    if (root_) {
        // Something made later that survives scene loads would be drawn over the adverts.
        Object* last = Engine::Get().LastRoot();
        if (last && last != root_.get()) Rebuild();
    }
    if (!full_) return;
    Engine& e = Engine::Get();
    // The frame that showed the advert runs to its end; the game stands still from the next.
    if (e.frameCount() <= full_->shownFrame) return;
    if (!froze_) {
        e.SetGameFrozen(true);
        froze_ = true;
    }
    full_->elapsed += dt;
    if (!full_->finished && full_->elapsed + 1e-6 >= full_->ad.length) {
        full_->finished = true;
        if (full_->ad.format == Format::Video)
            Emit(full_->ad.network, full_->ad.format, "finished");
        if (full_->ad.onFinished) full_->ad.onFinished();
        if (closesByItself_) {
            End(false);
            return;
        }
        Rebuild();  // the skip button gives way to the close button
        return;
    }
    UpdateCountdown();
}

void AdScreen::UpdateCountdown() {
    if (!full_) return;
    float progress = static_cast<float>(std::min(1.0, full_->elapsed / full_->ad.length));
    if (auto* card = card_.get(); card && full_->ad.format == Format::Video)
        card->progress = progress;
    Object* o = countdown_.get();
    auto* label = o ? o->Get<Label>() : nullptr;
    if (!label) return;
    int left = static_cast<int>(std::ceil(full_->ad.length - full_->elapsed - 1e-6));
    if (full_->finished)
        label->text = full_->ad.format == Format::Video ? "Thanks for watching" : "";
    else if (full_->ad.format == Format::Video)
        label->text = (full_->ad.network == Network::First ? "Reward in " : "Video ends in ") +
                      std::to_string(std::max(left, 0)) + " s";
    else
        label->text = "Ad " + std::to_string(std::max(left, 0));
}

void AdScreen::Rebuild() {
    if (Object* old = root_.get()) Object::Destroy(old);
    root_ = nullptr;
    card_ = nullptr;
    countdown_ = nullptr;
    if (!full_ && banners_.empty()) return;
    Engine& e = Engine::Get();
    // Laid out like a scene's canvas, in reference units, and again when the screen changes.
    Object* root = Object::Create("Adverts");
    root->KeepAcrossScenes();
    e.FitCanvas(*root);
    root_ = root;
    for (const Banner& b : banners_) BuildBanner(root, b);
    if (full_) BuildFullScreen(root);
}

void AdScreen::BuildBanner(Object* root, const Banner& b) {
    // Sized by the reference width, as on a portrait phone, at the safe area's top or bottom.
    float unit = Engine::kReferenceWidth / kScreenPoints;
    Vec2 size = b.look.points * unit;
    float edge = Engine::kReferenceHeight * 0.5f - size.y * 0.5f;
    Object* o = Node(root, BannerName(b.look), {0, b.look.top ? edge : -edge}, size);
    AnchorToEdge(o, {0, b.look.top ? 1.0f : -1.0f});
    auto* card = o->Add<AdCard>();
    card->network = b.look.network;
    card->layout = b.look.points.y > 100 ? AdCard::Layout::Rectangle : AdCard::Layout::Strip;
    // Shown in every scene: its card is drawn once, its product every frame.
    o->Add<KeptDrawing>();
    if (b.look.onClick) o->Add<Button>()->AddListener(b.look.onClick);
}

void AdScreen::BuildFullScreen(Object* root) {
    const FullScreenAd& ad = full_->ad;
    const Vec2 size{Engine::kReferenceWidth, Engine::kReferenceHeight};
    Object* screen = Node(root, "adScreen", {0, 0}, size);
    StretchOverScreen(screen, true, true);
    auto* cover = screen->Add<Image>();
    cover->color = kCover;
    cover->blocksPointer = true;  // nothing of the game behind it takes a press
    auto* card = screen->Add<AdCard>();
    card->network = ad.network;
    card->layout = AdCard::Layout::FullScreen;
    card_ = card;
    float top = size.y * 0.5f, right = size.x * 0.5f;
    // The close button is there from the start (closing a video early gives no reward), except
    // on a skippable video, which is skipped, or closed once it has played.
    if (!ad.skippable || full_->finished)
        AnchorToEdge(&MakeButton(screen, "adClose", "X", {right - 90, top - 90}, {120, 120}, 64,
                                 [this] { Close(); })
                          ->object(),
                     {1, 1});
    if (ad.skippable && !full_->finished)
        AnchorToEdge(&MakeButton(screen, "adSkip", "Skip  >", {right - 190, -780}, {300, 110},
                                 50, [this] { Skip(); })
                          ->object(),
                     {1, -1});
    // Beside the skip button, or in the middle.
    Vec2 at = ad.skippable ? Vec2{-150, -780} : Vec2{0, -780};
    auto* label = Node(screen, "adCountdown", at, {560, 90})->Add<Label>();
    label->fontSize = 48;
    label->color = kWhite;
    label->shadow = {0, 0, 0, 160};
    countdown_ = &label->object();
    UpdateCountdown();
}

}  // namespace engine::ads
