/*
 * Keeps the hint's memory in the settings file alone: the object holds just the file's name, and
 * each call opens the file anew.
 */
#include "xeque/xeque_hint_file.h"

#include "platform/ini_settings.h"

namespace xeque {

HintFile::HintFile(QString name) : _name(std::move(name))
{
}

bool HintFile::new_game(int max_games)
{
    platform::IniSettings file = platform::IniSettings::user_file(_name);
    const bool used = file.bool_value(SECTION, USED, false);
    const int games = file.int_value(SECTION, GAMES, 0);
    const bool on = !used && games < max_games;
    if (on) file.set_value(SECTION, GAMES, qlonglong(games + 1));
    return on;
}

void HintFile::used(bool hint_on)
{
    platform::IniSettings file = platform::IniSettings::user_file(_name);
    // Skips the write when the hint is already off and the flag is stored.
    if (!hint_on && file.bool_value(SECTION, USED, false)) return;
    file.set_value(SECTION, USED, true);
}

}  // namespace xeque
