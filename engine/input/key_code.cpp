/*
 * Gives the text name of a key by using its numeric value as an index into a fixed table.
 */
#include "engine/input/key_code.h"

#include <array>

namespace Engine
{

std::string_view ToString(KeyCode key)
{
    // Position is the only link between name and key, so the order here must follow the KeyCode
    // values. Too many names fail to compile, but a missing one leaves an empty text at the end.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> Names = {
        "None",        "Backspace",
        "Tab",         "Return",
        "Escape",      "Space",
        "Alpha0",      "Alpha1",
        "Alpha2",      "Alpha3",
        "Alpha4",      "Alpha5",
        "Alpha6",      "Alpha7",
        "Alpha8",      "Alpha9",
        "A",           "B",
        "C",           "D",
        "E",           "F",
        "G",           "H",
        "I",           "J",
        "K",           "L",
        "M",           "N",
        "O",           "P",
        "Q",           "R",
        "S",           "T",
        "U",           "V",
        "W",           "X",
        "Y",           "Z",
        "LeftBracket", "RightBracket",
        "Minus",       "Equals",
        "UpArrow",     "DownArrow",
        "LeftArrow",   "RightArrow",
        "LeftShift",   "RightShift",
        "LeftControl", "RightControl",
        "LeftAlt",     "RightAlt",
        "F1",          "F2",
        "F3",          "F4",
        "F5",          "F6",
        "F7",          "F8",
        "F9",          "F10",
        "F11",         "F12"};
    auto index = static_cast<std::size_t>(key);
    // A value outside the table reads as "None" instead of indexing past the end.
    return index < Names.size() ? Names[index] : std::string_view("None");
}

}  // namespace Engine
