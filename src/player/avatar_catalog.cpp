/*
 * Answers questions about avatars from three sources: the name table below, the fixed group arrays
 * and the ladder bots' JSON. entries() joins the groups and the bot rewards into one ordered list,
 * and ids() and entry() walk a fresh copy of it, while the group tests search the arrays directly
 * without building it. Names come from a hash filled once, and art is found by turning an id into
 * a relative path for the asset locator. The one-argument has_art() keeps its answers in a static
 * hash with no lock, so call it from one thread.
 */
#include "player/avatar_catalog.h"

#include <QHash>
#include <QJsonObject>
#include <algorithm>

#include "bot/bot_ladder.h"
#include "platform/asset_locator.h"

namespace player {

namespace {

struct Name {
    QStringView id;
    QStringView name;
};

// One name per fixed id, and the names of ids that enter only as ladder rewards.
constexpr Name NAMES[] = {
    {u"warrior", u"Guerreiro"},
    {u"archer", u"Arqueira"},
    {u"peao_branco", u"Peão Branco"},
    {u"peao_negro", u"Peão Negro"},
    {u"av_peao_dourado", u"Peão Dourado"},
    {u"av_torre_marmore", u"Torre de Mármore"},
    {u"av_bispo_marmore", u"Bispo de Mármore"},
    {u"av_cavalo_marmore", u"Cavalo de Mármore"},
    {u"av_heroi", u"Herói do Tabuleiro"},
    {u"av_principe_dourado", u"Príncipe Dourado"},
    {u"av_tab_mogno", u"Tabuleiro de Mogno"},
    {u"av_tab_torneio_pixel", u"Torneio Pixel"},
    {u"av_tab_salao_pixel", u"Salão do Castelo"},
    {u"av_tab_oficina_pixel", u"Oficina a Vapor"},
    {u"av_cavalo_dourado", u"Cavalo Dourado"},
    {u"av_rainha_marmore", u"Rainha de Mármore"},
    {u"av_rainha_ametista", u"Rainha de Ametista"},
    {u"av_rei_rubi", u"Rei de Rubi"},
    {u"av_bispo_safira", u"Bispo de Safira"},
    {u"av_rei_luz", u"Rei da Luz Dourada"},
    {u"av_cavaleiro_real", u"Cavaleiro Real"},
    {u"av_cavaleiro_escarlate", u"Cavaleiro Escarlate"},
    {u"av_guardiao_torre", u"Guardião da Torre"},
    {u"av_rainha_sombria", u"Rainha Sombria"},
    {u"av_tab_engrenagens", u"Mesa de Engrenagens"},
    {u"av_tab_neon", u"Arena Neon"},
    {u"av_tab_floresta", u"Floresta Encantada"},
    {u"av_tab_ametista", u"Salão de Ametista"},
    {u"av_tab_farao", u"Areias do Faraó"},
    {u"av_tab_rubi", u"Trono de Rubi"},
    {u"av_tab_cristal", u"Palácio de Cristal"},
    {u"av_tab_vulcao", u"Tabuleiro do Vulcão"},
    {u"av_tab_oceano", u"Reino do Oceano"},
    {u"av_tab_astral", u"Observatório Astral"},
    {u"av_rainha_violeta", u"Rainha Violeta"},
    {u"av_lorde_escarlate", u"Lorde Escarlate"},
    {u"av_peao_astuto", u"Peão Astuto"},
    {u"av_cavaleiro_luar", u"Cavaleiro do Luar"},
    {u"av_rei_onix", u"Rei de Ônix"},
    {u"av_rainha_onix", u"Rainha de Ônix"},
    {u"av_torre_onix", u"Torre de Ônix"},
    {u"av_cavalo_onix", u"Cavalo de Ônix"},
    {u"av_tab_ametista_pixel", u"Ametista Pixel"},
    {u"av_tab_gelo_pixel", u"Fortaleza de Gelo"},
    {u"av_tab_atlantida_pixel", u"Atlântida Pixel"},
    {u"av_tab_ruinas_pixel", u"Ruínas da Floresta"},
    {u"av_tab_lava_pixel", u"Fortaleza de Lava"},
    {u"av_dama_dos_bosques", u"Dama dos Bosques"},
    {u"av_principe_sombras", u"Príncipe das Sombras"},
    {u"av_principe_esmeralda", u"Príncipe Esmeralda"},
    {u"av_aristocrata", u"Aristocrata do Relógio"},
    {u"av_principe_deserto", u"Príncipe do Deserto"},
    {u"av_principe_astral", u"Príncipe Astral"},
    {u"av_cavaleiro_prata", u"Cavaleiro de Prata"},
    {u"av_principe_estelar", u"Príncipe Estelar"},
    {u"club_avatar_a", u"Rainha Erudita"},
    {u"club_avatar_b", u"Bispo Estrategista"},
    {u"club_avatar_c", u"Cavaleiro Esmeralda"},
    {u"av_rainha_purpura", u"Rainha Púrpura"},
    {u"av_dama_esmeralda", u"Dama Esmeralda"},
    {u"av_dama_bispo", u"Dama do Bispo"},
    {u"av_dama_torre", u"Dama da Torre"},
    {u"av_mestre_purpura", u"Mestre Púrpura"},
    {u"av_rainha_neon", u"Rainha Neon"},
    {u"av_tab_cidade_neon", u"Cidade Neon"},
    {u"av_rainha_punk", u"Rainha Punk"},
    {u"av_bispa_esmeralda", u"Bispa Esmeralda"},
    {u"av_rainha_floresta", u"Rainha da Floresta"},
    {u"av_rainha_neon_punk", u"Rainha Neon Punk"},
    {u"av_bispa_ruiva", u"Bispa Ruiva"},
    {u"fundador", u"Fundador do Reino"},
    {u"av_mestre_dourado", u"Mestre Dourado"},
    {u"av_mestre_sombras", u"Mestre das Sombras"},
    {u"av_grao_mestre", u"Grão-Mestre Real"},
    {u"av_rainha_invernal", u"Rainha Invernal"},
    {u"av_rei_dourado_coroa", u"Rei de Ouro"},
    {u"av_rainha_purpura_coroa", u"Imperatriz Púrpura"},
    {u"av_rainha_gelo", u"Rainha do Gelo"},
    {u"av_rainha_cristal", u"Rainha de Cristal"},
    {u"av_rei_do_trono", u"Rei do Trono Dourado"},
    {u"av_lenda_mistica", u"Lenda Mística"},
    {u"av_rei_rubi_coroa", u"Rei Escarlate"},
    {u"mage", u"Mago"},
    {u"paladin", u"Paladino"},
    {u"madeira_reward", u"Rei de Madeira"},
    {u"ferro_reward", u"Torre de Ferro"},
    {u"bronze_reward", u"Cavalo de Bronze"},
    {u"prata_reward", u"Cavaleiro de Prata"},
    {u"ouro_reward", u"Rei Dourado"},
    {u"platina_reward", u"Rainha de Platina"},
    {u"esmeralda_reward", u"Druida Esmeralda"},
    {u"diamante_reward", u"Torre de Diamante"},
    {u"mestre_reward", u"Cavaleiro Mestre"},
    {u"grande_mestre_reward", u"Rei Grão-Mestre"},
    {u"challenger_reward", u"O Desafiante"},
};
// Pins the row count: adding or dropping a name fails to compile until this number is changed with
// it.
static_assert(std::size(NAMES) == 95);

// Filled on the first call and then kept for the run. Inserting an id twice would keep the later
// name without a warning, so an id needs exactly one row.
const QHash<QString, QString>& name_table()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const Name& n : NAMES) t.insert(n.id.toString(), n.name.toString());
        return t;
    }();
    return table;
}

// N is deduced, so groups of different lengths share this search. The match is exact, including
// case.
template <std::size_t N>
bool in(const std::array<QStringView, N>& list, const QString& id)
{
    return std::find(list.begin(), list.end(), QStringView(id)) != list.end();
}

// An id without a table name gets the id itself as its name, so a gap in the table shows up as a
// raw id and not as a blank. The league stays empty, which marks the entry as coming from a fixed
// list.
template <std::size_t N>
void append(QList<AvatarEntry>& out, const std::array<QStringView, N>& list, QStringView source)
{
    for (QStringView id : list) {
        const QString key = id.toString();
        out.push_back({key, name_table().value(key, key), source.toString(), QString()});
    }
}

}  // namespace

QList<AvatarEntry> AvatarCatalog::entries()
{
    return entries(bot::BotLadder::bots());
}

// The order of the appends is the gallery order, and it also decides which entry wins in entry()
// when an id occurs twice. A bot that is not an object, or has no reward, reads as empty JSON and
// fails the type test, so it is skipped without an error.
QList<AvatarEntry> AvatarCatalog::entries(const QJsonArray& bots)
{
    QList<AvatarEntry> out;
    // Room for the case where every bot gives an avatar; bots with other rewards leave some of it
    // unused.
    out.reserve(FIXED_COUNT + bots.size());
    append(out, INITIAL, u"initial");
    append(out, FREE_NEW, u"initial");
    for (const QJsonValue& v : bots) {
        const QJsonObject b = v.toObject();
        const QJsonObject reward = b.value(QLatin1String("reward")).toObject();
        if (reward.value(QLatin1String("type")).toString() != QLatin1String("avatar")) continue;
        const QString id = reward.value(QLatin1String("id")).toString();
        const QString bot_id = b.value(QLatin1String("id")).toString();
        // The table name wins over the bot's. For an id outside the table, a bot named "BOT Rex"
        // gives "Avatar Rex".
        QString name = name_table().value(id);
        if (name.isEmpty())
            name = QStringLiteral("Avatar ") +
                   b.value(QLatin1String("name")).toString().remove(QStringLiteral("BOT "));
        const QString league = b.value(QLatin1String("league")).toString();
        // A bot without a league files its reward under its own id, where the fixed lists leave
        // the league empty.
        out.push_back({id, name, bot_id, league.isEmpty() ? bot_id : league});
    }
    append(out, SHOP, u"shop");
    append(out, PASS_FREE, u"pass");
    append(out, PASS_CLUB, u"pass");
    append(out, CLUB, u"club");
    append(out, FOUNDER, u"founder");
    append(out, FOUNDER_MORE, u"founder");
    append(out, LEGEND, u"founder");
    return out;
}

QStringList AvatarCatalog::ids()
{
    QStringList out;
    for (const AvatarEntry& e : entries()) out.push_back(e.id);
    return out;
}

// Each call builds the whole list, ladder included, to find one entry; code that looks up many ids
// does better to call entries() once. The match is returned by value, so it outlives the temporary
// list.
AvatarEntry AvatarCatalog::entry(const QString& id)
{
    for (const AvatarEntry& e : entries())
        if (e.id == id) return e;
    return {};
}

QString AvatarCatalog::table_name(const QString& id)
{
    return name_table().value(id);
}

// The table is tried first because it spares building the list: "warrior" gives "Guerreiro"
// without touching the ladder. An id found nowhere comes back unchanged, so the result is empty
// only for an empty id.
QString AvatarCatalog::display_name(const QString& id)
{
    const QString named = name_table().value(id);
    if (!named.isEmpty()) return named;
    const AvatarEntry e = entry(id);
    return e.is_empty() || e.name.isEmpty() ? id : e.name;
}

// Legend ids count as founder ids too, so code that treats the two differently must test for
// legend first, as Look::avatar_unlocked does.
bool AvatarCatalog::is_founder_avatar(const QString& id)
{
    return in(FOUNDER, id) || in(FOUNDER_MORE, id) || in(LEGEND, id);
}

bool AvatarCatalog::is_legend_avatar(const QString& id)
{
    return in(LEGEND, id);
}

// Joins the shop ids with both pass groups, since Look asks the wallet about all three in the same
// way.
bool AvatarCatalog::is_owned_avatar(const QString& id)
{
    return in(SHOP, id) || in(PASS_FREE, id) || in(PASS_CLUB, id);
}

bool AvatarCatalog::is_club_avatar(const QString& id)
{
    return in(CLUB, id);
}

// Only builds the path and does not look for the file. The prefix picks the extension: "av_heroi"
// gives "profile/avatars/av_heroi.webp", while "archer" gives "profile/avatars/archer.png". A new
// picture must be packaged in the format its id implies, or has_art() will not find it.
QString AvatarCatalog::art_path(const QString& id)
{
    if (id == DEFAULT_ID) return DEFAULT_ART.toString();
    if (id == QLatin1String("paladin")) return PALADIN_ART.toString();
    const QString ext = id.startsWith(QLatin1String("av_")) ? QStringLiteral(".webp")
                                                           : QStringLiteral(".png");
    return ART_DIR.toString() + id + ext;
}

bool AvatarCatalog::has_art(const QString& id)
{
    // The packaged files do not change during a run, so each answer is kept.
    static QHash<QString, bool> known;
    // The iterator tells a stored false from an id not asked about yet, so a missing picture is
    // also looked up just once.
    const auto it = known.constFind(id);
    if (it != known.cend()) return it.value();
    const bool art = has_art(id, platform::AssetLocator());
    known.insert(id, art);
    return art;
}

// The fixed ids are answered before the locator is asked, so they count as having art even when no
// file is found. The id goes into the path as given, so the path must pass is_safe_relative before
// it is looked up; an empty id is refused first, as it would otherwise ask for
// "profile/avatars/.png".
bool AvatarCatalog::has_art(const QString& id, const platform::AssetLocator& locator)
{
    if (in(FIXED_ART, id)) return true;
    if (id.isEmpty() || !platform::AssetLocator::is_safe_relative(art_path(id))) return false;
    return !locator.path(art_path(id)).isEmpty();
}

// Follows the rows of the name table, not the gallery order, and does not read the ladder: a
// reward id without a table name is not included.
QStringList AvatarCatalog::all_known_ids()
{
    QStringList out;
    for (const Name& n : NAMES) out.push_back(n.id.toString());
    return out;
}

}  // namespace player
