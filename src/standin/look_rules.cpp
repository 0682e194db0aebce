#include "standin/look_rules.h"

#include "standin/bot_claim.h"

namespace standin {

namespace {

const QStringList LEAGUES{
    QStringLiteral("madeira"),       QStringLiteral("ferro"),     QStringLiteral("bronze"),
    QStringLiteral("prata"),         QStringLiteral("ouro"),      QStringLiteral("platina"),
    QStringLiteral("esmeralda"),     QStringLiteral("diamante"),  QStringLiteral("mestre"),
    QStringLiteral("grande_mestre"), QStringLiteral("challenger")};

bool plain_id(const QString& id)
{
    if (id.size() > 40) return false;
    for (QChar c : id) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')) return false;
    }
    return true;
}

QString not_owned()
{
    return QStringLiteral("Você ainda não desbloqueou este item.");
}

// The server's own copy of the avatar catalog's groups: who may wear what.
const QStringList FREE_AVATARS{
    QStringLiteral("warrior"), QStringLiteral("archer"), QStringLiteral("peao_branco"),
    QStringLiteral("peao_negro"), QStringLiteral("av_peao_dourado"),
    QStringLiteral("av_torre_marmore"), QStringLiteral("av_bispo_marmore"),
    QStringLiteral("av_cavalo_marmore"), QStringLiteral("av_heroi"),
    QStringLiteral("av_principe_dourado"), QStringLiteral("av_tab_mogno"),
    QStringLiteral("av_tab_torneio_pixel"), QStringLiteral("av_tab_salao_pixel"),
    QStringLiteral("av_tab_oficina_pixel")};
const QStringList OWNED_AVATARS{
    // sold for crowns
    QStringLiteral("av_cavalo_dourado"), QStringLiteral("av_rainha_marmore"),
    QStringLiteral("av_rainha_ametista"), QStringLiteral("av_rei_rubi"),
    QStringLiteral("av_bispo_safira"), QStringLiteral("av_rei_luz"),
    QStringLiteral("av_cavaleiro_real"), QStringLiteral("av_cavaleiro_escarlate"),
    QStringLiteral("av_guardiao_torre"), QStringLiteral("av_rainha_sombria"),
    QStringLiteral("av_tab_engrenagens"), QStringLiteral("av_tab_neon"),
    QStringLiteral("av_tab_floresta"), QStringLiteral("av_tab_ametista"),
    QStringLiteral("av_tab_farao"), QStringLiteral("av_tab_rubi"),
    QStringLiteral("av_tab_cristal"), QStringLiteral("av_tab_vulcao"),
    QStringLiteral("av_tab_oceano"), QStringLiteral("av_tab_astral"),
    QStringLiteral("av_rainha_violeta"), QStringLiteral("av_lorde_escarlate"),
    QStringLiteral("av_peao_astuto"), QStringLiteral("av_cavaleiro_luar"),
    // the season pass's two tracks
    QStringLiteral("av_rei_onix"), QStringLiteral("av_rainha_onix"),
    QStringLiteral("av_torre_onix"), QStringLiteral("av_cavalo_onix"),
    QStringLiteral("av_tab_ametista_pixel"), QStringLiteral("av_tab_gelo_pixel"),
    QStringLiteral("av_tab_atlantida_pixel"), QStringLiteral("av_tab_ruinas_pixel"),
    QStringLiteral("av_tab_lava_pixel"), QStringLiteral("av_dama_dos_bosques"),
    QStringLiteral("av_principe_sombras"), QStringLiteral("av_principe_esmeralda"),
    QStringLiteral("av_aristocrata"), QStringLiteral("av_principe_deserto"),
    QStringLiteral("av_principe_astral"), QStringLiteral("av_cavaleiro_prata"),
    QStringLiteral("av_principe_estelar")};
const QStringList CLUB_AVATARS{
    QStringLiteral("club_avatar_a"), QStringLiteral("club_avatar_b"),
    QStringLiteral("club_avatar_c"), QStringLiteral("av_rainha_purpura"),
    QStringLiteral("av_dama_esmeralda"), QStringLiteral("av_dama_bispo"),
    QStringLiteral("av_dama_torre"), QStringLiteral("av_mestre_purpura"),
    QStringLiteral("av_rainha_neon"), QStringLiteral("av_tab_cidade_neon"),
    QStringLiteral("av_rainha_punk"), QStringLiteral("av_bispa_esmeralda"),
    QStringLiteral("av_rainha_floresta"), QStringLiteral("av_rainha_neon_punk"),
    QStringLiteral("av_bispa_ruiva")};
const QStringList FOUNDER_AVATARS{
    QStringLiteral("fundador"), QStringLiteral("av_mestre_dourado"),
    QStringLiteral("av_mestre_sombras"), QStringLiteral("av_grao_mestre"),
    QStringLiteral("av_rainha_invernal"), QStringLiteral("av_rei_dourado_coroa"),
    QStringLiteral("av_rainha_purpura_coroa"), QStringLiteral("av_rainha_gelo"),
    QStringLiteral("av_rainha_cristal"), QStringLiteral("av_rei_do_trono")};
const QStringList LEGEND_AVATARS{QStringLiteral("av_lenda_mistica"),
                                 QStringLiteral("av_rei_rubi_coroa")};

QString avatar_refusal(const QString& id, const LookRules::Owner& owner)
{
    if (FREE_AVATARS.contains(id)) return {};
    if (OWNED_AVATARS.contains(id)) return owner.owned.contains(id) ? QString() : not_owned();
    if (CLUB_AVATARS.contains(id)) return owner.club ? QString() : not_owned();
    if (FOUNDER_AVATARS.contains(id)) return owner.founder ? QString() : not_owned();
    if (LEGEND_AVATARS.contains(id)) return owner.legend ? QString() : not_owned();
    if (id.endsWith(QLatin1String("_reward"))) {
        const QString bot = id.chopped(7);
        if (!BotClaim::ladder().contains(bot)) return QStringLiteral("Item desconhecido.");
        return owner.defeated.contains(bot) ? QString() : not_owned();
    }
    return QStringLiteral("Item desconhecido.");
}

}  // namespace

QString LookRules::refusal(const QString& field, const QString& id, const Owner& owner)
{
    if (!plain_id(id)) return QStringLiteral("Item desconhecido.");
    const bool club_item = id == QLatin1String("club") || id.startsWith(QLatin1String("club_"));
    const bool founder_item = id.contains(QLatin1String("fundador"));
    if (club_item && !owner.club) return not_owned();
    if (founder_item && !owner.founder) return not_owned();
    if (id == QLatin1String("lendario") && !owner.legend) return not_owned();
    if (owner.owned.contains(id)) return {};

    if (field == QLatin1String("avatar_id")) return avatar_refusal(id, owner);
    if (field == QLatin1String("badge")) {
        if (id.isEmpty() || id == QLatin1String("auto") || club_item || founder_item) return {};
        return not_owned();
    }
    if (field == QLatin1String("title")) {
        if (id.isEmpty() || club_item || founder_item || id == QLatin1String("lendario")) return {};
        return not_owned();
    }
    if (field == QLatin1String("frame")) {
        if (id.isEmpty() || id == QLatin1String("auto") || id == QLatin1String("liga") ||
            club_item || founder_item)
            return {};
        if (id.startsWith(QLatin1String("elo_"))) {
            const qsizetype league = LEAGUES.indexOf(id.mid(4));
            if (league < 0) return QStringLiteral("Item desconhecido.");
            return league <= owner.highest_league ? QString() : not_owned();
        }
        return not_owned();
    }
    return QStringLiteral("Item desconhecido.");
}

}  // namespace standin
