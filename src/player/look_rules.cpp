/*
 * Turns ids of badges, titles and frames into answers about who may wear them and what is shown.
 * requirement() sorts an id into one word such as "shop" or "league"; allowed() tests that word
 * against the Holdings and lock_hint() turns it into the text shown to the player. effective()
 * combines allowed() with the auto_ functions to get from a stored choice to the look worn. The
 * public_ functions take no Holdings: they check a received id against the catalogs alone. Nothing
 * is kept between calls, so the order of calls does not matter.
 */
#include "player/look_rules.h"

#include <algorithm>

#include "economy/crown_store_catalog.h"

namespace player {

bool Holdings::owns(QStringView id) const
{
    return owned.contains(id);
}

// The entry with the empty id is the choice of no badge, so is_badge() accepts an empty id. Titles
// have the same kind of entry.
const std::array<LookRules::Badge, 5> LookRules::BADGES{{
    {u"", u"Nenhum", u"", u""},
    {u"fundador", u"Selo Fundador", u"monetization/art/founder_badge.png",
     u"monetization/art/founder_badge_small.png"},
    {u"club_a", u"Club · Rainha", u"monetization/art/club_badge_a.png",
     u"monetization/art/club_badge_a_small.png"},
    {u"club_b", u"Club · Bispo", u"monetization/art/club_badge_b.png",
     u"monetization/art/club_badge_b_small.png"},
    {u"club_c", u"Club · Cavalo", u"monetization/art/club_badge_c.png",
     u"monetization/art/club_badge_c_small.png"},
}};

const std::array<LookRules::Title, 22> LookRules::TITLES{{
    {u"", u"", 0},
    {u"fundador", u"Fundador do Reino", 0xffcf5a},
    {u"lendario", u"Fundador Lendário", 0xff8a4a},
    {u"club", u"Membro do Club VELDOR", 0x5fe39a},
    {u"estrategista", u"Estrategista", 0x7fc8ff},
    {u"mestre_tatico", u"Mestre Tático", 0x9ea8ff},
    {u"rei_do_blitz", u"Rei do Blitz", 0xffe066},
    {u"guardiao", u"Guardião do Reino", 0x8ce0c8},
    {u"dama_de_ferro", u"Dama de Ferro", 0xd7dde8},
    {u"cavaleiro", u"Cavaleiro da Coroa", 0xf2b866},
    {u"gambito", u"Mestre do Gambito", 0xff9db0},
    {u"lenda_xeque", u"Lenda do XEQUE", 0xff6b6b},
    {u"senhor_marcha", u"Senhor da Marcha", 0xc9a2ff},
    {u"imperador", u"Imperador do Tabuleiro", 0xffd84a},
    {u"pt_escudeiro", u"Escudeiro do Reino", 0xb8d98a},
    {u"pt_peao_valente", u"Peão Valente", 0xe6c9a0},
    {u"pt_aprendiz_coroa", u"Aprendiz da Coroa", 0xf0d890},
    {u"pt_conselheiro", u"Conselheiro Real", 0x8fd3ff},
    {u"pt_nobre_corte", u"Nobre da Corte", 0xd9a8ff},
    {u"pt_estrela_corte", u"Estrela da Corte", 0xffe9a8},
    {u"pt_campeao_temporada", u"Campeão da Temporada", 0xffb347},
    {u"pt_lenda_temporada", u"Lenda da Temporada", 0xff7ad9},
}};

// No entry has an empty id, because an empty frame choice means automatic. The array size in the
// header must match the rows: a spare slot would hold an empty id, and is_frame() would then
// accept an empty string.
const std::array<LookRules::Named, 16> LookRules::FRAMES{{
    {u"liga", u"Moldura da Liga"},
    {u"club", u"Moldura Club"},
    {u"fundador", u"Moldura Fundador"},
    {u"elo_madeira", u"Elo Madeira"},
    {u"elo_ferro", u"Elo Ferro"},
    {u"elo_bronze", u"Elo Bronze"},
    {u"elo_prata", u"Elo Prata"},
    {u"elo_ouro", u"Elo Ouro"},
    {u"elo_platina", u"Elo Platina"},
    {u"elo_esmeralda", u"Elo Esmeralda"},
    {u"elo_diamante", u"Elo Diamante"},
    {u"elo_mestre", u"Elo Mestre"},
    {u"elo_grande_mestre", u"Elo Grande Mestre"},
    {u"elo_challenger", u"Elo Challenger"},
    {u"m_noite_estrelada", u"Noite Estrelada"},
    {u"m_chama_eterna", u"Chama Eterna"},
}};

// Only frame_name() reads these. is_frame() does not, so a received "m_rubi_real" is drawn as
// "liga".
const std::array<LookRules::Named, 8> LookRules::EXTRA_FRAME_NAMES{{
    {u"m_safira_real", u"Safira Real"},
    {u"m_ametista_real", u"Ametista Real"},
    {u"m_esmeralda_real", u"Esmeralda Real"},
    {u"m_rubi_real", u"Rubi Real"},
    {u"m_brasa", u"Brasa de Lava"},
    {u"m_diamante_prata", u"Diamante de Prata"},
    {u"m_marmore_esmeralda", u"Mármore Esmeralda"},
    {u"m_diamante_dourado", u"Diamante Dourado"},
}};

const std::array<QStringView, 11> LookRules::LEAGUE_NAMES{
    u"Madeira",   u"Ferro",    u"Bronze", u"Prata",         u"Ouro",       u"Platina",
    u"Esmeralda", u"Diamante", u"Mestre", u"Grande Mestre", u"Challenger",
};

namespace {

// The position is the league number, on the same scale as Holdings::highest_league and
// LEAGUE_NAMES. The two arrays must keep the same order, or a hint would name a different league
// from the one allowed() tests.
constexpr std::array<QStringView, 11> ELO_FRAMES{
    u"elo_madeira",   u"elo_ferro",    u"elo_bronze", u"elo_prata",
    u"elo_ouro",      u"elo_platina",  u"elo_esmeralda", u"elo_diamante",
    u"elo_mestre",    u"elo_grande_mestre", u"elo_challenger",
};

bool is_frame_kind(QStringView kind)
{
    return kind != u"badge" && kind != u"title";
}

QString text_of(const QJsonValue& v)
{
    return v.isString() ? v.toString() : QString();
}

// The type is checked first because QVariant::toString() also converts other types: a number 5
// would become the id "5".
QString text_of(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

}  // namespace

bool LookRules::is_badge(QStringView id)
{
    return std::any_of(BADGES.begin(), BADGES.end(), [id](const Badge& b) { return b.id == id; });
}

bool LookRules::is_title(QStringView id)
{
    return std::any_of(TITLES.begin(), TITLES.end(), [id](const Title& t) { return t.id == id; });
}

bool LookRules::is_frame(QStringView id)
{
    return std::any_of(FRAMES.begin(), FRAMES.end(), [id](const Named& f) { return f.id == id; });
}

// The "pt_" prefix is what ties a title to the season pass, so a new pass title needs it to be
// recognised here.
bool LookRules::is_pass_title(QStringView id)
{
    return id.startsWith(u"pt_") && is_title(id);
}

int LookRules::elo_index(QStringView id)
{
    for (size_t i = 0; i < ELO_FRAMES.size(); ++i)
        if (ELO_FRAMES[i] == id) return int(i);
    return -1;
}

// The tests run from specific to general and the first match wins. An id that matches none returns
// empty, which allowed() treats as free to wear, so a new locked item needs a rule here or an
// entry in the store catalog.
QString LookRules::requirement(QStringView kind, QStringView id)
{
    if (id.isEmpty() || id == u"liga") return {};
    if (kind == u"frame" && elo_index(id) >= 0) return QStringLiteral("league");
    const auto item = economy::CrownStoreCatalog::item(id);
    // The kind must match too, since one id can exist in several kinds: "club" is both a title and
    // a frame.
    if (item.valid() && item.kind == kind) return QStringLiteral("shop");
    if (kind == u"title" && is_pass_title(id)) return QStringLiteral("pass");
    if (id == u"lendario") return QStringLiteral("legend");
    // No kind is tested, so the badge, title and frame called "fundador" share this one rule.
    if (id == u"fundador") return QStringLiteral("founder");
    if (kind == u"badge" && id.startsWith(u"club_")) return QStringLiteral("club");
    if (id == u"club") return QStringLiteral("club");
    return {};
}

bool LookRules::allowed(QStringView kind, QStringView id, const Holdings& held)
{
    const QString need = requirement(kind, id);
    if (need == u"founder") return held.founder;
    if (need == u"legend") return held.founder && held.legend;
    if (need == u"club") return held.club;
    if (need == u"shop" || need == u"pass") return held.owns(id);
    // A highest league of 4 opens "elo_ouro" (index 4) but not "elo_platina" (index 5). The index
    // cannot be -1 here, because requirement() answers "league" only for ids found in ELO_FRAMES.
    if (need == u"league") return held.highest_league >= elo_index(id);
    return true;
}

QString LookRules::lock_hint(QStringView kind, QStringView id)
{
    const QString need = requirement(kind, id);
    if (need == u"founder") return QStringLiteral("Exclusivo do Pacote Fundador");
    if (need == u"legend") return QStringLiteral("Exclusivo do Fundador Lendário");
    if (need == u"club") return QStringLiteral("Exclusivo do Club VELDOR");
    if (need == u"shop")
        return QStringLiteral("Loja de Coroas · %1 Coroas")
            .arg(economy::CrownStoreCatalog::item(id).price);
    if (need == u"pass") return QStringLiteral("Prêmio do Passe da Temporada");
    if (need == u"league") {
        const int index = std::max(0, elo_index(id));
        return QStringLiteral("Alcance a liga %1 no Ranked").arg(LEAGUE_NAMES[size_t(index)]);
    }
    return {};
}

QString LookRules::auto_badge(bool founder, bool club)
{
    if (founder) return QStringLiteral("fundador");
    if (club) return QStringLiteral("club_a");
    return {};
}

QString LookRules::auto_title(bool founder, bool club, bool legend)
{
    if (founder && legend) return QStringLiteral("lendario");
    if (founder) return QStringLiteral("fundador");
    if (club) return QStringLiteral("club");
    return {};
}

// Club comes before founder here, the reverse of auto_badge() and auto_title(): a player with both
// wears the founder badge and the club frame.
QString LookRules::auto_frame(bool founder, bool club)
{
    if (club) return QStringLiteral("club");
    if (founder) return QStringLiteral("fundador");
    return QStringLiteral("liga");
}

QString LookRules::effective(QStringView kind, QStringView pref, const Holdings& held)
{
    const bool frame = is_frame_kind(kind);
    const auto automatic = [&] {
        if (kind == u"badge") return auto_badge(held.founder, held.club);
        if (kind == u"title") return auto_title(held.founder, held.club, held.legend);
        return auto_frame(held.founder, held.club);
    };
    if (pref == u"auto" || (frame && pref.isEmpty())) return automatic();
    // A frame that is not offered counts as no choice, unlike a locked one, which falls back to
    // "liga" below.
    if (frame && !is_frame(pref)) return automatic();
    // Every kind other than "badge" and "title" is handled as a frame, but requirement() compares
    // with the exact word "frame". Without this step another spelling would skip the league test.
    const QString as_kind = frame ? QStringLiteral("frame") : kind.toString();
    // A locked choice does not go back to automatic. With a stored "elo_ouro" and highest league
    // 3, even a club member wears "liga"; a locked badge or title shows nothing.
    if (!allowed(as_kind, pref, held)) return frame ? QStringLiteral("liga") : QString();
    return pref.toString();
}

QString LookRules::public_badge(const QJsonObject& look)
{
    const QString id = text_of(look.value(QStringLiteral("badge")));
    return is_badge(id) ? id : QString();
}

QString LookRules::public_title(const QJsonObject& look)
{
    const QString id = text_of(look.value(QStringLiteral("title")));
    return is_title(id) ? id : QString();
}

QString LookRules::public_frame(const QJsonObject& look)
{
    const QJsonValue v = look.value(QStringLiteral("frame"));
    // A missing frame and one that is not a string both end as "liga", the latter through the
    // empty text that is_frame() refuses.
    const QString id = v.isUndefined() ? QStringLiteral("liga") : text_of(v);
    return is_frame(id) ? id : QStringLiteral("liga");
}

QString LookRules::public_badge(const QVariantMap& look)
{
    const QString id = text_of(look.value(QStringLiteral("badge")));
    return is_badge(id) ? id : QString();
}

QString LookRules::public_title(const QVariantMap& look)
{
    const QString id = text_of(look.value(QStringLiteral("title")));
    return is_title(id) ? id : QString();
}

QString LookRules::public_frame(const QVariantMap& look)
{
    if (!look.contains(QStringLiteral("frame"))) return QStringLiteral("liga");
    const QString id = text_of(look.value(QStringLiteral("frame")));
    return is_frame(id) ? id : QStringLiteral("liga");
}

QString LookRules::title_text(QStringView id)
{
    for (const Title& t : TITLES)
        if (t.id == id) return t.text.toString();
    return {};
}

// The empty id gives "Nenhum", while an unknown id gives an empty string.
QString LookRules::badge_name(QStringView id)
{
    for (const Badge& b : BADGES)
        if (b.id == id) return b.name.toString();
    return {};
}

QString LookRules::frame_name(QStringView id)
{
    for (const Named& f : FRAMES)
        if (f.id == id) return f.name.toString();
    for (const Named& f : EXTRA_FRAME_NAMES)
        if (f.id == id) return f.name.toString();
    return {};
}

}  // namespace player
