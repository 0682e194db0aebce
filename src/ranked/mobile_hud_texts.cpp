/*
 * Builds the words of the phone match HUD from plain values and holds no state between calls. The
 * header, the moves line and the move sheet come back as strings; the two move texts are rich
 * text, and their moves pass through one escaping helper first. The actions part answers, for a
 * tile id and a snapshot of the match state, whether the tile shows and what it says, and works
 * out the panel's grid. An id or mode it doesn't know gives false or an empty string rather than
 * an error.
 */
#include "ranked/mobile_hud_texts.h"

#include <QPair>
#include <algorithm>

namespace ranked {

namespace {

const QString GOLD = QStringLiteral("#f3d27e");
const QString MUTED = QStringLiteral("#a8a294");

// Moves land inside rich text, so `<`, `>`, `&` and quotes become entities; otherwise a move could
// be read as markup. Square brackets are turned into round ones first.
QString esc(QString san)
{
    san.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    return san.toHtmlEscaped();
}

}  // namespace

// "ranked" with the name "Blitz" gives "RANKED  ·  BLITZ", and an empty name leaves out the
// separator too. Bot games return early and ignore the name. An unknown mode gives an empty
// string, which the HUD takes as having no header.
QString MobileHudTexts::header(const QString& mode, const QString& mode_name)
{
    QString out;
    if (mode == QLatin1String("ranked")) out = QStringLiteral("RANKED");
    else if (mode == QLatin1String("casual")) out = QStringLiteral("CASUAL");
    else if (mode == QLatin1String("bot")) return QStringLiteral("TREINO CONTRA O COMPUTADOR");
    else return {};
    if (!mode_name.isEmpty()) out += QString::fromUtf8(SEP) + mode_name.toUpper();
    return out;
}

int MobileHudTexts::line_start(int plies)
{
    // With 9 plies the window would start at index 3, a Black ply, so it moves back to 2 and shows
    // seven plies. With 10 it starts at 4; with 6 or fewer it starts at 0.
    int start = std::max(0, plies - 6);
    if (start % 2 == 1) --start;
    return start;
}

QString MobileHudTexts::moves_line(const QStringList& san, int font_px)
{
    QString out = QStringLiteral("<span style=\"font-size:%1px; font-weight:bold; color:%2;\">"
                                 "LANCES</span>&nbsp;&nbsp;&nbsp;")
                      .arg(font_px + 1)
                      .arg(GOLD);
    if (san.isEmpty())
        return out + QStringLiteral("<span style=\"color:%1;\">%2</span>").arg(MUTED, QString::fromUtf8(LINE_EMPTY));
    for (int i = line_start(int(san.size())); i < san.size(); ++i) {
        // Even indices are White's plies and carry the move number: index 4 prints "3.". The
        // window starts on an even index, so the line always opens with a number.
        if (i % 2 == 0)
            out += QStringLiteral("<span style=\"color:%1;\">%2.</span> ").arg(MUTED).arg(i / 2 + 1);
        out += esc(san[i]) + QStringLiteral("&nbsp;&nbsp;");
    }
    return out;
}

QString MobileHudTexts::sheet(const QStringList& san)
{
    QString out = QStringLiteral("<b style=\"color:%1;\">LANCES</b>&nbsp;&nbsp;&nbsp;"
                                 "<span style=\"color:%2;\">%3</span>")
                      .arg(GOLD, MUTED, QString::fromUtf8(SHEET_HINT));
    if (san.isEmpty())
        return out + QStringLiteral("<br><br><span style=\"color:%1;\">%2</span>")
                         .arg(MUTED, QString::fromUtf8(SHEET_EMPTY));
    out += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (int i = 0; i < san.size(); i += 2) {
        // The two moves go in through one two-string arg() call, which fills both places in a
        // single pass, so a percent sign in White's move can't be taken for Black's place. With an
        // odd number of plies the last row keeps an empty Black cell.
        out += QStringLiteral("<tr><td style=\"color:%1;\">%2.&nbsp;&nbsp;&nbsp;</td><td>%3"
                              "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td>%4</td></tr>")
                   .arg(MUTED)
                   .arg(i / 2 + 1)
                   .arg(esc(san[i]), i + 1 < san.size() ? esc(san[i + 1]) : QString());
    }
    return out + QStringLiteral("</table>");
}

const QStringList& MobileHudActions::ids()
{
    static const QStringList IDS{"resign", "draw", "mark", "analyze", "music", "fx",
                                 "mic",    "ear",  "leave", "full",   "emotes"};
    return IDS;
}

bool MobileHudActions::shown(const QString& id, const State& s)
{
    const bool online = s.mode == QLatin1String("ranked") || s.mode == QLatin1String("casual");
    // This one tile stands for resigning, restarting and playing again; caption() picks the
    // wording.
    if (id == QLatin1String("resign")) return s.restart_visible;
    if (id == QLatin1String("draw"))
        return online && s.in_match && s.status == QLatin1String("playing");
    if (id == QLatin1String("mark")) return s.mark_visible;
    if (id == QLatin1String("analyze")) return s.analyze_visible;
    if (id == QLatin1String("music") || id == QLatin1String("fx")) return true;
    if (id == QLatin1String("mic")) return s.voice_visible;
    if (id == QLatin1String("ear")) return s.voice_visible && s.listen_visible;
    if (id == QLatin1String("leave")) return s.voice_visible && s.leave_visible;
    if (id == QLatin1String("full")) return s.fullscreen_visible;
    if (id == QLatin1String("emotes")) return s.chat_active;
    return false;
}

QString MobileHudActions::caption(const QString& id, const State& s)
{
    const QString no = QStringLiteral(": NÃO");
    if (id == QLatin1String("resign")) {
        // Must come before the next test, which also matches "bot" and would caption a finished
        // game as one still to resign.
        if (s.mode == QLatin1String("bot") && s.bot_over) return QStringLiteral("Jogar de novo");
        if (s.mode == QLatin1String("ranked") || s.mode == QLatin1String("casual") ||
            s.mode == QLatin1String("bot"))
            return QStringLiteral("Desistir");
        return QStringLiteral("Reiniciar");
    }
    if (id == QLatin1String("draw"))
        return s.own_draw_offer ? QStringLiteral("Empate\noferecido") : QStringLiteral("Oferecer\nempate");
    if (id == QLatin1String("mark")) return QStringLiteral("Marcar /\nRevisar");
    if (id == QLatin1String("analyze")) return QStringLiteral("Analisar");
    if (id == QLatin1String("music")) return QStringLiteral("Música") + (s.music_muted ? no : QString());
    if (id == QLatin1String("fx")) return QStringLiteral("Efeitos") + (s.effects_muted ? no : QString());
    if (id == QLatin1String("mic")) {
        if (s.voice_state == QLatin1String("CONNECTED")) return QStringLiteral("Microfone");
        if (s.voice_state == QLatin1String("MUTED")) return QStringLiteral("Microfone:\nmudo");
        if (s.voice_state == QLatin1String("ERROR")) return QStringLiteral("Voz: tentar\nde novo");
        // Any other voice state, an empty one included, offers to join.
        return QStringLiteral("Entrar\nna voz");
    }
    if (id == QLatin1String("ear")) return QStringLiteral("Ouvir voz") + (s.incoming_muted ? no : QString());
    if (id == QLatin1String("leave")) return QStringLiteral("Sair da voz");
    if (id == QLatin1String("full")) return QStringLiteral("Tela cheia");
    if (id == QLatin1String("emotes")) return QStringLiteral("Emotes") + (s.emotes_on ? QString() : no);
    return {};
}

QPair<int, int> MobileHudActions::grid(int n)
{
    // 11 tiles give 4 columns and (11 + 3) / 4 = 3 rows; 0 is treated as 1, so neither number is
    // ever zero.
    const int m = std::max(1, n);
    return {std::min(4, m), (m + 3) / 4};
}

}  // namespace ranked
