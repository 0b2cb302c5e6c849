/*
 * Checks the rules that turn keys and controllers into seats and stick directions, without any SDL
 * events. Key bindings, key combinations and raw controller readings are tested from tables whose
 * cases do not affect each other. The seat test is one running story instead: each call depends on
 * the seats that earlier calls took or freed, so its lines cannot be reordered.
 */
#include "platform/sdl/input_mapping.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::sdl;
using D = StickDirection;

TEST(KeyboardSeats, BindsFourSeatsByScancode) {
    struct Case {
        SDL_Scancode key;
        int seat;
        D dir;
    } cases[] = {
        {SDL_SCANCODE_W, 1, D::Up},      {SDL_SCANCODE_A, 1, D::Left},
        {SDL_SCANCODE_S, 1, D::Down},    {SDL_SCANCODE_D, 1, D::Right},
        {SDL_SCANCODE_UP, 2, D::Up},     {SDL_SCANCODE_LEFT, 2, D::Left},
        {SDL_SCANCODE_DOWN, 2, D::Down}, {SDL_SCANCODE_RIGHT, 2, D::Right},
        {SDL_SCANCODE_I, 3, D::Up},      {SDL_SCANCODE_J, 3, D::Left},
        {SDL_SCANCODE_K, 3, D::Down},    {SDL_SCANCODE_L, 3, D::Right},
        {SDL_SCANCODE_KP_8, 4, D::Up},   {SDL_SCANCODE_KP_4, 4, D::Left},
        {SDL_SCANCODE_KP_5, 4, D::Down}, {SDL_SCANCODE_KP_6, 4, D::Right},
    };
    for (auto& c : cases) {
        auto k = KeyboardSeatKey(c.key);
        // Must be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(k) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(k->seat, c.seat) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(k->direction, c.dir) << SDL_GetScancodeName(c.key);
    }
    // Near misses as well as unrelated keys: seat 4 goes down with keypad 5, so keypad 2 is
    // unbound, and the 8 of the number row is not the keypad's 8.
    for (SDL_Scancode other : {SDL_SCANCODE_Q, SDL_SCANCODE_E, SDL_SCANCODE_KP_2, SDL_SCANCODE_8,
                               SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F11, SDL_SCANCODE_SPACE})
        EXPECT_FALSE(KeyboardSeatKey(other)) << SDL_GetScancodeName(other);
}

TEST(KeyboardSeats, KeysMakeAUnitDirectionOrNothingWhenTheyCancel) {
    const float d = std::sqrt(0.5f);
    struct Case {
        bool up, down, left, right;
        Vec2 v;
    } cases[] = {
        {true, false, false, false, {0, 1}},  {false, true, false, false, {0, -1}},
        {false, false, true, false, {-1, 0}}, {true, false, false, true, {d, d}},
        {false, true, true, false, {-d, -d}}, {true, true, false, false, {0, 0}},
        {false, false, true, true, {0, 0}},   {true, true, false, true, {1, 0}},
        {true, true, true, true, {0, 0}},
    };
    // Opposite keys cancel on their own axis before the length is made 1. Up, down and right
    // together thus give a full (1, 0), while up and right give about (0.707, 0.707).
    for (auto& c : cases) {
        Vec2 v = StickFromKeys(c.up, c.down, c.left, c.right);
        EXPECT_NEAR(v.x, c.v.x, 1e-5) << c.up << c.down << c.left << c.right;
        EXPECT_NEAR(v.y, c.v.y, 1e-5) << c.up << c.down << c.left << c.right;
    }
}

TEST(ControllerStick, DeadZoneYFlipAndDpad) {
    // SDL's stick y grows downwards, so -32768 is fully up and must come out as +1. An empty
    // result means the controller asks for nothing, which differs from a direction of zero. Past
    // the dead zone the rest of the travel is stretched to 0..1, so that the value grows from zero
    // at the zone's edge instead of jumping: 16384 is half travel and gives (0.5 - zone) / (1 -
    // zone).
    struct Case {
        const char* what;
        std::int16_t x, y;
        bool up, down, left, right;
        std::optional<Vec2> v;
    } cases[] = {
        {"at rest", 0, 0, false, false, false, false, std::nullopt},
        {"drift inside the dead zone", 5000, -4000, false, false, false, false, std::nullopt},
        {"full right", 32767, 0, false, false, false, false, Vec2{1, 0}},
        {"full up reads y up", 0, -32768, false, false, false, false, Vec2{0, 1}},
        {"halfway down, rescaled past the dead zone", 0, 16384, false, false, false, false,
         Vec2{0, -(0.5f - kControllerDeadZone) / (1 - kControllerDeadZone)}},
        {"d-pad wins over the stick", 32767, 0, true, false, false, false, Vec2{0, 1}},
    };
    for (auto& c : cases) {
        auto v = StickFromController(c.x, c.y, c.up, c.down, c.left, c.right);
        ASSERT_EQ(v.has_value(), c.v.has_value()) << c.what;
        if (!v) continue;
        EXPECT_NEAR(v->x, c.v->x, 1e-3) << c.what;
        EXPECT_NEAR(v->y, c.v->y, 1e-3) << c.what;
    }
}

TEST(ControllerSeats, TakeFreeSeatsAndHandThemOnWhenUnplugged) {
    ControllerSeats seats;
    // The second argument names seats to pass over in this call only: the next controller, added
    // without it, gets seat 1.
    EXPECT_EQ(seats.Add(10, {1}), 2) << "seat 1's keys are held";
    EXPECT_EQ(seats.Add(11), 1);
    EXPECT_EQ(seats.Add(12), 3);
    EXPECT_EQ(seats.Add(10), 2) << "announced twice, still one seat";
    EXPECT_EQ(seats.Add(13), 4);
    EXPECT_EQ(seats.Add(14), 0) << "a fifth pad waits";
    EXPECT_EQ(seats.Add(15), 0);

    // Remove returns the seat that was given up and hands it to a waiting controller in the same
    // call. 14 came before 15, so 14 gets it.
    EXPECT_EQ(seats.Remove(12), 3);
    EXPECT_EQ(seats.SeatOf(14), 3) << "the pad waiting longest takes the freed seat";
    EXPECT_EQ(seats.SeatOf(15), 0);
    // This also empties the queue, so seat 1, freed below, stays open until 16 arrives.
    EXPECT_EQ(seats.Remove(15), 0) << "a waiting pad had no seat";
    EXPECT_EQ(seats.Remove(99), 0) << "unknown pad";

    EXPECT_EQ(seats.Remove(11), 1);
    EXPECT_EQ(seats.Add(16), 1) << "the lowest free seat goes first";
}
