#pragma once

namespace Scuffleton::Sim {

// `scuffleton balance ...` from main(): plays every mini-game with four bots and with one
// standing person against three bots, and writes balance.md and balance-seats.svg.
int BalanceMain(int argc, const char* const* argv);

}  // namespace Scuffleton::Sim
