/*
 * Deals bot names from a shuffled pool without early repeats. GetRandomName takes one from the
 * back and refills the pool when it is empty, leaving out the names dealt last. The pool and that
 * memory are shared by all callers in the process, so they carry over from battle to battle until
 * Reset.
 */
#include "game/battle/match/bot_names.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "engine/math/random.h"

namespace Ostrik
{

namespace
{

// NamesCount fixes the array's size: one name too many does not compile, while one too few leaves
// an empty name at the end that would be dealt like the others.
constexpr std::array<std::string_view, BotNames::NamesCount> kNames{
    "CyberGamer13",      "NinjaPro25",        "PixelPirate",    "SpeedyGamerX",    "ShadowStrike18",
    "TechWarrior22",     "BattleWiz15",       "FlameFury",      "SteelReaper",     "SilverPhantom",
    "EmberDragon",       "FrostNova",         "ArcaneSorcerer", "NightWarden",     "GameHunter23",
    "StarGazer17",       "QuantumBlitz",      "EpicGamer20",    "ProSniper14",     "RogueRacer19",
    "CosmicGamer12",     "mIxEdCaSe",         "RanDOMnAMe",     "bIgLiTTlE",       "LeTtErFaCE",
    "CaMeLcAsE",         "Skadoosh",          "Bumblebee",      "Quixotic",        "Ziggurat",
    "Boondoggle",        "Flibbertigibbet",   "Rambunctious",   "Malarkey",        "Gobbledygook",
    "Shenanigans",       "ShifTinGStyLe",     "ChAOsMaStr",     "PaRtTiMe",        "BlazeBlitzer",
    "FunkyLoser",        "LameDuck",          "NerdNacho",      "GeekFreak",       "AwkwardPanda",
    "DorkyDonut",        "GoofyGoblin",       "ClumsyCactus",   "SillySloth",      "CheesyChimp",
    "AtomicBlitz",       "CrimsonSword",      "EternalFlame",   "SkyRider1998",    "PhoenixRising",
    "GravityNinja",      "LunaEclipse",       "PhantomThief",   "StormChaser",     "IcEwInD13",
    "VenomSerpent",      "SilentAssassin",    "MysticWizard",   "GhostRider",      "SteelSamurai",
    "NeonNocturne",      "ThePunisher",       "QuantumSniper",  "CrimsonWitch",    "StarSeeker2004",
    "IceShatter",        "TimeTraveler",      "CyberPirate",    "DarkMajesty",     "CosmicVoyager",
    "FlameBender",       "SwiftSilhouette",   "XenoWarrior",    "InfernoReaper",   "SilverStorm",
    "LunarWraith",       "LuNaRtIcX55",       "MaDcAt666",      "BlackWidow",      "FrostBlade",
    "ThunderWarden",     "NebulaNomad",       "AtomicHavoc",    "ChaosChronicle",  "VoidVoyage",
    "PhoenixFury",       "BladeBolt",         "ObsidianShadow", "AzureDragon",     "QuantumSorcerer",
    "CyberSpartan",      "InfernoPhoenix",    "MysticVortex",   "SteelStriker",    "WarMachine25",
    "MysticSorcerer",    "QuirkYmix",         "PatTeRnMix",     "FrostByte13",     "StormChaser23",
    "SwiftFalcon15",     "PhoenixFire21",     "QuantumQuest",   "MidnightShadow",  "EnigmaGamer",
    "AstralKnight",      "ThunderStrike",     "ShadowSerpent",  "BlazeWanderer",   "FiReStOrM42",
    "QuIcKsILvEr99",     "PoIsOnArRoW7",      "ShAdOwBlAsT16",  "ThUnDeRfIsT80",   "SoulHunter",
    "MysticMage21",      "VoltageViper24",    "VoidWalker",     "ElectricJester",  "StormPilot",
    "LuminousWarlock",   "NatureSeeker",      "JadeAssassin",   "Belanyn",         "Xieratone",
    "BulletStormer",     "StandoffGladiator", "SilentStorm",    "StandoffWarrior", "StandoffGhost",
    "PrecisionPirate",   "SniperShadow",      "StandoffMarine", "NoMercyMarksman", "TacticalTitan",
    "StandoffMercenary", "ShotgunShredder",   "BulletBravo",    "StandoffBandit",  "CQBChampion",
};

struct State
{
    // Drawn from the back.
    std::vector<std::string> pool;
    // Oldest first.
    std::deque<std::string> lastNames;
};

State& S()
{
    static State state;
    return state;
}

// Called when the pool is empty. Names still in `lastNames` are held back until a later refill:
// with 10 names and 3 recent ones, the first pool has 10 and the next 7. RecentCount has to stay
// below NamesCount, or a refill could find nothing to add and GetRandomName would read from an
// empty pool.
void Refill(State& s, Engine::Random& random)
{
    std::vector<std::string> shuffled(kNames.begin(), kNames.end());
    // A Fisher-Yates shuffle from the end: with 3 names, position 2 swaps with one of 0 to 2, then
    // position 1 with 0 or 1. The + 1 lets a name keep its place.
    for (std::size_t i = shuffled.size() - 1; i > 0; --i)
    {
        const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(i) + 1));
        std::swap(shuffled[i], shuffled[k]);
    }
    s.pool.clear();
    for (auto& name : shuffled)
        if (std::find(s.lastNames.begin(), s.lastNames.end(), name) == s.lastNames.end())
            s.pool.push_back(std::move(name));
}

}  // namespace

const std::array<std::string_view, BotNames::NamesCount>& BotNames::Names()
{
    return kNames;
}

std::string BotNames::GetRandomName(Engine::Random& random)
{
    State& s = S();
    if (s.pool.empty())
        Refill(s, random);
    std::string name = std::move(s.pool.back());
    s.pool.pop_back();
    s.lastNames.push_back(name);
    // Each call adds one name, so dropping one is enough to keep the limit.
    if (s.lastNames.size() > RecentCount)
        s.lastNames.pop_front();
    return name;
}

// Forgets the recent names too, so the next call shuffles the full list; with the random generator
// in the same state, the same names follow.
void BotNames::Reset()
{
    S() = State{};
}

}  // namespace Ostrik
