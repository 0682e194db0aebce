/*
 * Holds the fixed tables of store items and emotes and answers lookups by walking them. The store
 * items, pass emotes and free emotes are separate tables with no id in common, and my_emotes joins
 * them into the list a player may send. Nothing here changes at run time, so ownership is passed
 * in on each call.
 */
#include "economy/crown_store_catalog.h"

namespace economy {

using Item = CrownStoreCatalog::Item;

// The order of the rows is the order in which of_kind and my_emotes return them. The views point
// at string literals, so a copied Item stays valid for the whole run. ITEM_COUNT must follow the
// number of rows: an extra row does not compile, while a missing one leaves an empty, invalid item
// at the end.
const std::array<Item, CrownStoreCatalog::ITEM_COUNT> CrownStoreCatalog::ITEMS{{
    {u"estrategista", u"title", u"Estrategista", 300},
    {u"mestre_tatico", u"title", u"Mestre Tático", 500},
    {u"rei_do_blitz", u"title", u"Rei do Blitz", 600},
    {u"guardiao", u"title", u"Guardião do Reino", 800},
    {u"dama_de_ferro", u"title", u"Dama de Ferro", 800},
    {u"cavaleiro", u"title", u"Cavaleiro da Coroa", 1000},
    {u"gambito", u"title", u"Mestre do Gambito", 1000},
    {u"lenda_xeque", u"title", u"Lenda do XEQUE", 1200},
    {u"senhor_marcha", u"title", u"Senhor da Marcha", 1200},
    {u"imperador", u"title", u"Imperador do Tabuleiro", 1500},
    {u"m_noite_estrelada", u"frame", u"Moldura Noite Estrelada", 10000},
    {u"m_chama_eterna", u"frame", u"Moldura Chama Eterna", 10000},
    {u"av_cavalo_dourado", u"avatar", u"Cavalo Dourado", 1000},
    {u"av_rainha_marmore", u"avatar", u"Rainha de Mármore", 1000},
    {u"av_rainha_ametista", u"avatar", u"Rainha de Ametista", 1200},
    {u"av_rei_rubi", u"avatar", u"Rei de Rubi", 1200},
    {u"av_bispo_safira", u"avatar", u"Bispo de Safira", 1200},
    {u"av_rei_luz", u"avatar", u"Rei da Luz Dourada", 1500},
    {u"av_cavaleiro_real", u"avatar", u"Cavaleiro Real", 1500},
    {u"av_cavaleiro_escarlate", u"avatar", u"Cavaleiro Escarlate", 1500},
    {u"av_guardiao_torre", u"avatar", u"Guardião da Torre", 1800},
    {u"av_rainha_sombria", u"avatar", u"Rainha Sombria", 2000},
    {u"av_tab_engrenagens", u"avatar", u"Mesa de Engrenagens", 1000},
    {u"av_tab_neon", u"avatar", u"Arena Neon", 1200},
    {u"av_tab_floresta", u"avatar", u"Floresta Encantada", 1200},
    {u"av_tab_ametista", u"avatar", u"Salão de Ametista", 1200},
    {u"av_tab_farao", u"avatar", u"Areias do Faraó", 1200},
    {u"av_tab_rubi", u"avatar", u"Trono de Rubi", 1500},
    {u"av_tab_cristal", u"avatar", u"Palácio de Cristal", 1500},
    {u"av_tab_vulcao", u"avatar", u"Tabuleiro do Vulcão", 1500},
    {u"av_tab_oceano", u"avatar", u"Reino do Oceano", 1500},
    {u"av_tab_astral", u"avatar", u"Observatório Astral", 1500},
    {u"av_rainha_violeta", u"avatar", u"Rainha Violeta", 2500},
    {u"av_lorde_escarlate", u"avatar", u"Lorde Escarlate", 2500},
    {u"av_peao_astuto", u"avatar", u"Peão Astuto", 2000},
    {u"av_cavaleiro_luar", u"avatar", u"Cavaleiro do Luar", 2000},
    {u"emote_uau", u"emote", u"Uau!", 300},
    {u"emote_pensando", u"emote", u"Hmm… pensando", 300},
    {u"emote_sorte", u"emote", u"Que sorte!", 400},
    {u"emote_calma", u"emote", u"Calma, vou virar!", 400},
    {u"emote_mate_vem", u"emote", u"Xeque-mate chegando…", 500},
    {u"emote_lenda", u"emote", u"Lenda!", 500},
    {u"emote_rei_chegou", u"emote", u"O rei chegou!", 600},
    {u"emote_respeito", u"emote", u"Respeito, mestre.", 600},
    {u"emote_vamos", u"emote", u"VAMOS!", 300},
    {u"emote_xeque", u"emote", u"XEQUE!", 400},
    {u"emote_interessante", u"emote", u"INTERESSANTE...", 400},
    {u"emote_doeu", u"emote", u"ESSA DOEU!", 500},
    {u"emote_de_novo", u"emote", u"JOGAMOS DE NOVO!", 500},
}};

// These are not store items, so item() does not find them and they carry no price.
const std::array<CrownStoreCatalog::PassEmote, 5> CrownStoreCatalog::PASS_EMOTES{{
    {u"emote_quase", u"free", u"QUASE!"},
    {u"emote_ops", u"free", u"OPS!"},
    {u"emote_merecido", u"free", u"MERECIDO!"},
    {u"emote_que_jogada", u"club", u"QUE JOGADA!"},
    {u"emote_eu_vi", u"club", u"EU VI ESSA!"},
}};

const std::array<std::pair<QStringView, QStringView>, 7> CrownStoreCatalog::FREE_EMOTES{{
    {u"emote_ola", u"Olá!"},
    {u"emote_boa_jogada", u"Boa jogada!"},
    {u"emote_obrigado", u"Obrigado!"},
    {u"emote_boa_partida", u"Boa partida!"},
    {u"emote_boa_sorte", u"BOA SORTE!"},
    {u"emote_parabens", u"PARABÉNS!"},
    {u"emote_revanche", u"REVANCHE?"},
}};

QList<Item> CrownStoreCatalog::of_kind(QStringView kind)
{
    QList<Item> out;
    for (const Item& i : ITEMS)
        if (i.kind == kind) out.append(i);
    return out;
}

// An unknown or empty id gives a default Item, whose price of 0 does not mean free; check valid()
// first.
Item CrownStoreCatalog::item(QStringView id)
{
    for (const Item& i : ITEMS)
        if (i.id == id) return i;
    return {};
}

// Walks the tables and not `owned`, so the order is fixed, duplicates add nothing and unknown ids
// are ignored. Owning "emote_uau" twice and the title "gambito" gives eight emotes: the seven free
// ones and "emote_uau".
QList<CrownStoreCatalog::Emote> CrownStoreCatalog::my_emotes(const QStringList& owned)
{
    QList<Emote> out;
    for (const auto& [id, text] : FREE_EMOTES) out.append({id.toString(), text.toString()});
    for (const Item& i : ITEMS)
        if (i.kind == u"emote" && owned.contains(i.id.toString()))
            out.append({i.id.toString(), i.name.toString()});
    // The track is not looked at: an owned club emote stays in the list whatever the player's Club
    // state.
    for (const PassEmote& e : PASS_EMOTES)
        if (owned.contains(e.id.toString())) out.append({e.id.toString(), e.text.toString()});
    return out;
}

}  // namespace economy
