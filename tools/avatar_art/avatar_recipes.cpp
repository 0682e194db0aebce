/*
 * Builds the fixed catalogue of avatar recipes, plain data that says what to draw without drawing
 * anything. Three helpers each fill one kind of Recipe: a chess piece, a human figure or a board
 * scene. All three end with the same sky, ground, glow and motif arguments and turn hex text into
 * QColor through one converter. Recipes::all() calls them once per avatar and appends the results
 * in source order, so the tables there are the place to add or retune a picture. No state survives
 * between calls.
 */
#include "avatar_art/avatar_recipes.h"

namespace avatar_art {

namespace {

using K = Recipe::Kind;
using H = Recipe::Head;
using Hr = Recipe::Hair;
using Hd = Recipe::Held;
using M = Recipe::Motif;
using S = Recipe::Scene;

// Every colour in the tables passes through here, so a typo in a hex string shows up at run time,
// not at compile time. QColor throws nothing on text it cannot parse; it becomes an invalid
// colour, which then sits in the recipe.
QColor c(const char* hex)
{
    // Both hex lengths used in the tables work: "#7a2f24" gives 122, 47, 36, while the short
    // "#333" doubles each digit and gives 51, 51, 51. The leading # is needed, since without it
    // QColor looks the text up as a colour name.
    return QColor(QString::fromLatin1(hex));
}

// Skin tones, a few of each so the cast is varied.
const char* const SKIN[] = {"#f1c9a5", "#e0ac7e", "#c68a5c", "#9c6640", "#7a4a2c", "#f6d8bf"};

// Makes a recipe showing a single chess piece. The last three strings are all colours of the same
// type, so swapping sky and ground compiles and just yields a different picture.
Recipe piece(const char* id, char kind, const char* material, const char* sky,
             const char* ground, const char* glow, M motif)
{
    // Only the fields a piece needs are set below. The figure and scene fields keep whatever
    // Recipe gives them by default, so code reading a recipe should look at kind first.
    Recipe r;
    r.id = QString::fromLatin1(id);
    r.kind = K::Piece;
    // Stored exactly as typed, with no case folding or check. The tables use the uppercase chess
    // letters P, N, B, R, Q and K, where N is the knight because K is taken by the king.
    r.piece = kind;
    // Kept as a name, not resolved here. It has to be one that AvatarPainter::material() knows,
    // and a new name in the tables needs a matching material there.
    r.material = QString::fromLatin1(material);
    r.sky = c(sky);
    r.ground = c(ground);
    // Chosen per recipe, not derived from the material: the four onyx pieces share one material
    // but carry four different glows.
    r.glow = c(glow);
    // Also independent of the material. Both ruby kings pass "ruby", yet av_rei_rubi has Embers
    // and av_rei_rubi_coroa has Sparkles.
    r.motif = motif;
    return r;
}

// Bundles the traits of one figure so that figure() takes them as a single braced list. The lists
// are positional, so reordering or inserting a member shifts the meaning of every entry. The four
// colour strings share a type, and the compiler will not notice if two of them trade places.
struct Look {
    H head;
    Hr hair;
    Hd held;
    // Index into SKIN, from 0 to 5, not a colour.
    int skin;
    // Must be filled even when hair is None, because the colours after it are found by position.
    // Such entries often carry a plain dark value like "#333" or "#111".
    const char* hair_colour;
    const char* robe;
    const char* trim;
    const char* gem;
    // The one member with a default, so entries may stop after gem and get false. It has to stay
    // last for those shorter lists to keep working. A helmet does not imply it: warrior wears one
    // and leaves this off, while prata_reward sets it.
    bool eyes = false;
};

// Makes a recipe showing a person, flattening the Look into the recipe's own fields. The Look may
// be a temporary, since nothing in the result points back to it: enums are copied and the strings
// become QColor values.
Recipe figure(const char* id, const Look& l, const char* sky, const char* ground,
              const char* glow, M motif)
{
    Recipe r;
    r.id = QString::fromLatin1(id);
    r.kind = K::Figure;
    r.head = l.head;
    r.hair = l.hair;
    r.held = l.held;
    // The index is not range checked, so a value outside 0 to 5 reads past the table. The tones
    // are not sorted: 4 is the dark "#7a4a2c" and 5 the pale "#f6d8bf". Append new tones at the
    // end, because inserting one would recolour existing figures.
    r.skin = c(SKIN[l.skin]);
    r.hair_colour = c(l.hair_colour);
    r.robe = c(l.robe);
    // The slot where the tables pass GOLD or SILVER, or a colour of their own, such as "#d8b86a"
    // for archer.
    r.trim = c(l.trim);
    // Separate from glow even where the two match. In fundador the trim, gem and glow are all
    // "#ffd36b", written three times, so retinting that avatar means changing each one.
    r.gem = c(l.gem);
    r.glowing_eyes = l.eyes;
    r.sky = c(sky);
    r.ground = c(ground);
    r.glow = c(glow);
    r.motif = motif;
    return r;
}

// Makes a recipe showing a board in a setting. The scene picks the setting, and the colours still
// come from the table entry, not from the scene.
Recipe board(const char* id, S scene, bool pixel, const char* sky, const char* ground,
             const char* glow, M motif)
{
    Recipe r;
    r.id = QString::fromLatin1(id);
    r.kind = K::Board;
    r.scene = scene;
    // Independent of the scene, so one scene can serve two avatars: S::Amethyst appears with false
    // in av_tab_ametista and with true in av_tab_ametista_pixel, each with its own palette.
    r.pixel = pixel;
    r.sky = c(sky);
    // Not always darker than the sky. In av_tab_gelo_pixel the ground "#dceaf6" is lighter than
    // the sky "#6aa0d0", so no code should assume a dark base.
    r.ground = c(ground);
    r.glow = c(glow);
    r.motif = motif;
    return r;
}

// Shared trim for many figures, so editing it recolours all of them at once. It does not reach
// pieces made of the "gold" material, nor the entries that spell out the same "#f2c66d" as their
// glow, such as av_rei_onix and club_avatar_b.
constexpr const char* GOLD = "#f2c66d";
// The cooler counterpart, also passed as trim, for example by prata_reward and av_rainha_gelo.
constexpr const char* SILVER = "#d8e0ea";

}  // namespace

// Returns the whole catalogue as a new list, rebuilt with all its string and colour conversions on
// each call, so a caller that needs it repeatedly does better to keep the result. As an example,
// warrior takes skin 1, which becomes "#e0ac7e", gets GOLD as trim, and has eyes left out, so
// glowing_eyes is false.
QList<Recipe> Recipes::all()
{
    // Entries are appended strictly in the order written, section by section. Nothing compares
    // ids, so a repeated id would put two recipes in the list; each new entry needs an id of its
    // own.
    QList<Recipe> out;
    // The starting four and the free avatars.
    out << figure("warrior", {H::Helmet, Hr::None, Hd::Sword, 1, "#5a3a20", "#7a2f24", GOLD, "#e04b3a"},
                  "#1d2c3a", "#0b1218", "#f29a4a", M::Embers)
        << figure("archer", {H::Hood, Hr::Long, Hd::Bow, 0, "#b8652c", "#2f6b3a", "#d8b86a", "#7ee08a"},
                  "#18301f", "#08130c", "#9fe08a", M::Leaves)
        << figure("mage", {H::WizardHat, Hr::Long, Hd::Staff, 5, "#e8e4da", "#2d3f8a", GOLD, "#8ad4ff"},
                  "#141a3a", "#070a1a", "#7fb8ff", M::Stars)
        << figure("paladin", {H::Helmet, Hr::None, Hd::Shield, 2, "#3a2a1a", "#d8dce4", GOLD, "#6ab4ff"},
                  "#2a3550", "#0e1422", "#ffe08a", M::Sparkles)
        << piece("peao_branco", 'P', "ivory", "#2a3a30", "#0e1511", "#f6e7c0", M::Embers)
        << piece("peao_negro", 'P', "ebony", "#33261c", "#120c08", "#e8a860", M::Embers)
        << piece("av_peao_dourado", 'P', "gold", "#3a2a14", "#140d05", "#ffd36b", M::Sparkles)
        << piece("av_torre_marmore", 'R', "marble", "#2e3440", "#10131a", "#e8eef8", M::Sparkles)
        << piece("av_bispo_marmore", 'B', "marble", "#34303e", "#121018", "#efe6ff", M::Sparkles)
        << piece("av_cavalo_marmore", 'N', "marble", "#2c3a3a", "#0e1616", "#e0fff6", M::Sparkles)
        << figure("av_heroi", {H::Bare, Hr::Wild, Hd::Sword, 2, "#6a3b1c", "#2a5aa0", GOLD, "#ffd36b"},
                  "#1f3350", "#0a1220", "#ffcf70", M::Embers)
        << figure("av_principe_dourado", {H::Circlet, Hr::Short, Hd::Nothing, 0, "#e8c35a", "#8a5a18", GOLD, "#ff7a5a"},
                  "#3a2a12", "#120c04", "#ffd36b", M::Sparkles)
        << board("av_tab_mogno", S::Wood, false, "#2a1a10", "#0f0906", "#f0a860", M::Embers)
        << board("av_tab_torneio_pixel", S::Tourney, true, "#5a8ad0", "#3a6a2a", "#ffe08a", M::Sparkles)
        << board("av_tab_salao_pixel", S::Hall, true, "#2a2030", "#120c10", "#ffb060", M::Embers)
        << board("av_tab_oficina_pixel", S::Workshop, true, "#3a2c20", "#141008", "#ffb050", M::Embers);
    // The ladder rewards, one per league.
    out << piece("madeira_reward", 'K', "wood", "#2e2012", "#100a05", "#f0b070", M::Embers)
        << piece("ferro_reward", 'R', "iron", "#2a2e34", "#0c0e10", "#c8d0da", M::Sparkles)
        << piece("bronze_reward", 'N', "bronze", "#3a2416", "#140a05", "#f0a060", M::Embers)
        << figure("prata_reward", {H::Helmet, Hr::None, Hd::Sword, 1, "#333", "#9aa4b4", SILVER, "#8ab8ff", true},
                  "#26303e", "#0c1016", "#d8e4f8", M::Sparkles)
        << piece("ouro_reward", 'K', "gold", "#3a2a10", "#140d04", "#ffdf80", M::Sparkles)
        << piece("platina_reward", 'Q', "platina", "#22343c", "#0a1216", "#a5dbe7", M::Sparkles)
        << figure("esmeralda_reward", {H::Leaves, Hr::Long, Hd::Staff, 3, "#e8e0c8", "#1f5a3a", "#a8d87a", "#70dba6"},
                  "#12301e", "#06120a", "#70dba6", M::Leaves)
        << piece("diamante_reward", 'R', "diamante", "#1a2a48", "#080e1c", "#9fe7ff", M::Sparkles)
        << figure("mestre_reward", {H::Helmet, Hr::None, Hd::Sword, 1, "#333", "#4a3070", "#cdaae8", "#cdaae8", true},
                  "#241a38", "#0c0814", "#cdaae8", M::Stars)
        << piece("grande_mestre_reward", 'K', "grande_mestre", "#3a1620", "#14060a", "#efbd67", M::Embers)
        << figure("challenger_reward", {H::Crown, Hr::Wild, Hd::Sword, 4, "#1a1a24", "#1f3454", "#ffd476", "#7fb4f0"},
                  "#101c34", "#050a14", "#7fb4f0", M::Stars);
    // The crown store.
    out << piece("av_cavalo_dourado", 'N', "gold", "#3a2810", "#120c04", "#ffd36b", M::Sparkles)
        << piece("av_rainha_marmore", 'Q', "marble", "#303444", "#101218", "#f0f4ff", M::Sparkles)
        << piece("av_rainha_ametista", 'Q', "amethyst", "#2a1a40", "#0e0818", "#cda0ff", M::Sparkles)
        << piece("av_rei_rubi", 'K', "ruby", "#3a1218", "#140508", "#ff6a6a", M::Embers)
        << piece("av_bispo_safira", 'B', "sapphire", "#12224a", "#060c1c", "#6aa8ff", M::Sparkles)
        << piece("av_rei_luz", 'K', "light", "#4a3a1a", "#1a1206", "#fff0b0", M::Sparkles)
        << figure("av_cavaleiro_real", {H::Helmet, Hr::None, Hd::Shield, 0, "#333", "#2a4a9a", GOLD, "#ffd36b", true},
                  "#1a2848", "#080e1c", "#ffd36b", M::Sparkles)
        << figure("av_cavaleiro_escarlate", {H::Helmet, Hr::None, Hd::Sword, 0, "#333", "#9a2020", GOLD, "#ff5a4a", true},
                  "#3a1214", "#140506", "#ff7a50", M::Embers)
        << piece("av_guardiao_torre", 'R', "bronze", "#1e2c38", "#0a1016", "#ffc070", M::Embers)
        << figure("av_rainha_sombria", {H::Crown, Hr::Long, Hd::Orb, 5, "#141018", "#2a1430", "#8a7aa0", "#b04aff"},
                  "#140a1c", "#06030a", "#a05aff", M::Stars)
        << board("av_tab_engrenagens", S::Gears, false, "#3a2c1c", "#120d08", "#ffb050", M::Embers)
        << board("av_tab_neon", S::Neon, false, "#140a2a", "#06030e", "#ff4ad8", M::Neon)
        << board("av_tab_floresta", S::Forest, false, "#10281c", "#050e08", "#9fe08a", M::Leaves)
        << board("av_tab_ametista", S::Amethyst, false, "#2a1640", "#0c0616", "#cd8aff", M::Sparkles)
        << board("av_tab_farao", S::Desert, false, "#e0904a", "#5a3a18", "#ffd890", M::Sand)
        << board("av_tab_rubi", S::Ruby, false, "#3a0c14", "#120306", "#ff5a6a", M::Embers)
        << board("av_tab_cristal", S::Crystal, false, "#1c3450", "#08121e", "#bff0ff", M::Sparkles)
        << board("av_tab_vulcao", S::Volcano, false, "#3a1408", "#120502", "#ff7a2a", M::Embers)
        << board("av_tab_oceano", S::Ocean, false, "#0c3a5a", "#04141e", "#7ae0ff", M::Bubbles)
        << board("av_tab_astral", S::Astral, false, "#0c1030", "#03040e", "#a8b8ff", M::Stars)
        << figure("av_rainha_violeta", {H::Tiara, Hr::Long, Hd::Nothing, 0, "#5a2a6a", "#6a2a9a", GOLD, "#d88aff"},
                  "#24143a", "#0c0616", "#d88aff", M::Sparkles)
        << figure("av_lorde_escarlate", {H::Circlet, Hr::Short, Hd::Sword, 1, "#1a1010", "#7a1018", GOLD, "#ff4a4a"},
                  "#2e0c10", "#100405", "#ff5a4a", M::Embers)
        << piece("av_peao_astuto", 'P', "challenger", "#1a2a44", "#080e1a", "#ffd476", M::Stars)
        << figure("av_cavaleiro_luar", {H::Helmet, Hr::None, Hd::Sword, 0, "#333", "#3a4a70", SILVER, "#bcd8ff", true},
                  "#141e3a", "#060a16", "#c8dcff", M::Stars);
    // The season pass.
    out << piece("av_rei_onix", 'K', "onyx", "#22222a", "#08080c", "#f2c66d", M::Embers)
        << piece("av_rainha_onix", 'Q', "onyx", "#242028", "#09070c", "#e8b0ff", M::Sparkles)
        << piece("av_torre_onix", 'R', "onyx", "#1e2428", "#080a0c", "#a8d8ff", M::Sparkles)
        << piece("av_cavalo_onix", 'N', "onyx", "#28221c", "#0c0906", "#ffb070", M::Embers)
        << board("av_tab_ametista_pixel", S::Amethyst, true, "#3a1a5a", "#140822", "#e0a0ff", M::Sparkles)
        << board("av_tab_gelo_pixel", S::Ice, true, "#6aa0d0", "#dceaf6", "#ffffff", M::Snow)
        << board("av_tab_atlantida_pixel", S::Atlantis, true, "#0a4a6a", "#04202e", "#7af0e0", M::Bubbles)
        << board("av_tab_ruinas_pixel", S::Ruins, true, "#2a4a30", "#0e1e12", "#c0f0a0", M::Leaves)
        << board("av_tab_lava_pixel", S::Lava, true, "#3a0e06", "#140402", "#ff8a2a", M::Embers)
        << figure("av_dama_dos_bosques", {H::Leaves, Hr::Long, Hd::Nothing, 1, "#8a4a1a", "#3a6a2a", "#c8e08a", "#ffd36b"},
                  "#16301a", "#061008", "#b8f08a", M::Leaves)
        << figure("av_principe_sombras", {H::Hood, Hr::None, Hd::Sword, 2, "#111", "#1a1624", "#6a6a80", "#9a6aff", true},
                  "#120e1a", "#050408", "#8a6aff", M::Stars)
        << figure("av_principe_esmeralda", {H::Circlet, Hr::Short, Hd::Nothing, 2, "#2a1a10", "#1a6a44", GOLD, "#4ae08a"},
                  "#10301e", "#05120a", "#70dba6", M::Sparkles)
        << figure("av_aristocrata", {H::TopHat, Hr::Short, Hd::Nothing, 5, "#c8c8d0", "#3a2a20", "#c8a060", "#ffd36b"},
                  "#2a2018", "#0c0906", "#ffcf80", M::Embers)
        << figure("av_principe_deserto", {H::Turban, Hr::None, Hd::Sword, 3, "#111", "#d8a860", GOLD, "#3ad0d0"},
                  "#7a4a20", "#2a1608", "#ffd890", M::Sand)
        << figure("av_principe_astral", {H::Circlet, Hr::Wild, Hd::Orb, 0, "#e8eaf8", "#2a2a7a", SILVER, "#9ab8ff"},
                  "#0c1030", "#03040e", "#a8b8ff", M::Stars)
        << figure("av_cavaleiro_prata", {H::Helmet, Hr::None, Hd::Shield, 0, "#333", "#b8c0cc", SILVER, "#6ab4ff", true},
                  "#2a3444", "#0c1016", "#dceaff", M::Sparkles)
        << figure("av_principe_estelar", {H::Crown, Hr::Short, Hd::Nothing, 4, "#0e0e14", "#1a2a5a", "#ffe08a", "#ffe08a"},
                  "#0a1228", "#03050c", "#ffe08a", M::Stars);
    // The Club.
    out << figure("club_avatar_a", {H::Tiara, Hr::Bun, Hd::Book, 0, "#3a2418", "#123a2c", GOLD, "#7fe0b0"},
                  "#10281e", "#05100a", "#7fe0b0", M::Sparkles)
        << figure("club_avatar_b", {H::Mitre, Hr::Short, Hd::Staff, 3, "#d8d8d8", "#123a2c", GOLD, "#7fe0b0"},
                  "#122a20", "#05100a", "#f2c66d", M::Sparkles)
        << figure("club_avatar_c", {H::Helmet, Hr::None, Hd::Sword, 0, "#333", "#1a6a44", GOLD, "#7fe0b0", true},
                  "#0e2a1c", "#040e08", "#7fe0b0", M::Leaves)
        << figure("av_rainha_purpura", {H::Crown, Hr::Long, Hd::Nothing, 1, "#2a1424", "#6a1a6a", GOLD, "#ff6ad8"},
                  "#2a1030", "#0e0410", "#e070ff", M::Sparkles)
        << figure("av_dama_esmeralda", {H::Tiara, Hr::Long, Hd::Nothing, 5, "#c8502a", "#1a6a44", GOLD, "#4ae08a"},
                  "#10301e", "#05120a", "#70e0a0", M::Sparkles)
        << figure("av_dama_bispo", {H::Mitre, Hr::Long, Hd::Book, 2, "#2a1a10", "#e8e0d0", GOLD, "#6aa8ff"},
                  "#1e2a40", "#0a0e18", "#d8e8ff", M::Sparkles)
        << figure("av_dama_torre", {H::Crown, Hr::Bun, Hd::Shield, 4, "#14100c", "#5a6270", SILVER, "#ffd36b"},
                  "#262c36", "#0c0e12", "#e8d8a8", M::Embers)
        << figure("av_mestre_purpura", {H::Hood, Hr::None, Hd::Orb, 3, "#111", "#4a1a6a", GOLD, "#d88aff", true},
                  "#1e0c2a", "#08030e", "#c070ff", M::Stars)
        << figure("av_rainha_neon", {H::Tiara, Hr::Long, Hd::Nothing, 0, "#3ae0ff", "#1a1040", "#ff4ad8", "#3ae0ff"},
                  "#120828", "#05020e", "#ff4ad8", M::Neon)
        << board("av_tab_cidade_neon", S::City, false, "#140a30", "#05020e", "#3ae0ff", M::Neon)
        << figure("av_rainha_punk", {H::Mohawk, Hr::None, Hd::Nothing, 1, "#ff3a7a", "#1a1a1a", SILVER, "#ff3a7a"},
                  "#2a0e1e", "#0e040a", "#ff4a8a", M::Sparkles)
        << figure("av_bispa_esmeralda", {H::Mitre, Hr::Long, Hd::Staff, 2, "#1a1008", "#1a5a3a", GOLD, "#4ae08a"},
                  "#10281a", "#050e08", "#70dba6", M::Leaves)
        << figure("av_rainha_floresta", {H::Leaves, Hr::Long, Hd::Staff, 0, "#6a3a14", "#2a5a22", GOLD, "#ffd36b"},
                  "#14301a", "#061006", "#d0f08a", M::Leaves)
        << figure("av_rainha_neon_punk", {H::Mohawk, Hr::None, Hd::Orb, 4, "#3affb0", "#2a0a3a", "#ff4ad8", "#3affb0"},
                  "#160826", "#06020c", "#3affb0", M::Neon)
        << figure("av_bispa_ruiva", {H::Mitre, Hr::Long, Hd::Book, 5, "#c0401a", "#e8e0d0", GOLD, "#ff6a3a"},
                  "#2a1c18", "#0e0806", "#ffb070", M::Embers);
    // The founder pack and its legend tier.
    out << figure("fundador", {H::Crown, Hr::Short, Hd::Sword, 1, "#3a2410", "#1d1a17", "#ffd36b", "#ffd36b"},
                  "#2a2010", "#0c0904", "#ffd36b", M::Sparkles)
        << figure("av_mestre_dourado", {H::Hood, Hr::None, Hd::Staff, 2, "#111", "#a87a22", "#ffe49a", "#ffd36b", true},
                  "#3a2a10", "#120c04", "#ffe49a", M::Sparkles)
        << figure("av_mestre_sombras", {H::Hood, Hr::None, Hd::Orb, 3, "#111", "#14121a", "#5a5a6a", "#ff5a3a", true},
                  "#0e0c12", "#040306", "#ff5a3a", M::Embers)
        << figure("av_grao_mestre", {H::Crown, Hr::Wild, Hd::Staff, 5, "#e8e8e8", "#5a1a2a", GOLD, "#ffd36b"},
                  "#2e1418", "#0e0608", "#ffd36b", M::Sparkles)
        << figure("av_rainha_invernal", {H::Tiara, Hr::Long, Hd::Nothing, 5, "#f0f4ff", "#3a5a8a", SILVER, "#bff0ff"},
                  "#2a4060", "#0c1420", "#dff6ff", M::Snow)
        << piece("av_rei_dourado_coroa", 'K', "gold", "#4a3410", "#160f04", "#fff0a0", M::Sparkles)
        << figure("av_rainha_purpura_coroa", {H::Crown, Hr::Bun, Hd::Orb, 3, "#1a0e14", "#5a1a6a", "#ffe08a", "#ff6ad8"},
                  "#2a1030", "#0c040e", "#ffd36b", M::Sparkles)
        << figure("av_rainha_gelo", {H::Crown, Hr::Long, Hd::Staff, 0, "#dceaff", "#6a9ac8", SILVER, "#9fe7ff"},
                  "#34587a", "#0e1a26", "#e0f8ff", M::Snow)
        << figure("av_rainha_cristal", {H::Tiara, Hr::Bun, Hd::Orb, 1, "#8ab8e8", "#c8e0f0", SILVER, "#bff0ff"},
                  "#1c3450", "#08121e", "#bff0ff", M::Sparkles)
        << piece("av_rei_do_trono", 'K', "fundador", "#3a2412", "#120a04", "#ffd36b", M::Embers)
        << figure("av_lenda_mistica", {H::WizardHat, Hr::Wild, Hd::Orb, 2, "#f0f0ff", "#3a1a6a", "#ffe08a", "#7af0ff"},
                  "#140c30", "#05030e", "#7af0ff", M::Stars)
        << piece("av_rei_rubi_coroa", 'K', "ruby", "#40101a", "#140408", "#ffd36b", M::Sparkles);
    // The order is the same on every call, from warrior to av_rei_rubi_coroa. Inserting an entry
    // in the middle moves the position of all later ones, so an avatar is better identified by its
    // id than by its index.
    return out;
}

}  // namespace avatar_art
