/*
 * Turns a match record and its moves into text with an embedded PGN, and delivers text or pictures
 * to the player. text_of assembles the document from the smaller functions, using one start ply
 * for both move lists. save_text and save_png prepare bytes for _save_bytes, which chooses between
 * a download and a folder; each of these, like copy, returns the message to show. The clipboard,
 * file manager and downloads are reached through the current ExportTarget.
 */
#include "analysis/export.h"

#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include "chess/notation.h"
#include "platform/data_dir.h"

namespace analysis {

namespace {

QChar english(QChar portuguese)
{
    // One lookup per letter matters because the two alphabets overlap: replacing T by R and then R
    // by K over the same text would turn a rook into a king.
    switch (portuguese.unicode()) {
        case u'C': return u'N';
        case u'B': return u'B';
        case u'T': return u'R';
        case u'D': return u'Q';
        case u'R': return u'K';
        default: return portuguese;
    }
}

bool is_piece_letter(QChar c)
{
    return c == u'C' || c == u'B' || c == u'T' || c == u'D' || c == u'R';
}

QDateTime moment(const MatchRecord& r, qint64 now)
{
    // Zero or less means no time was stored. UTC gives a record with a stored time the same date
    // on every machine.
    const qint64 t = r.finished_at > 0 ? r.finished_at : (r.started_at > 0 ? r.started_at : now);
    return QDateTime::fromSecsSinceEpoch(t, Qt::UTC);
}

}  // namespace

// Expects Portuguese input and must run only once: an already English Rd1 would come out as Kd1.
// Pawn moves such as bxc3 keep their first letter because only capitals match.
QString Export::pgn_san(const QString& san)
{
    QString out = san;
    if (out.size() > 1 && is_piece_letter(out[0]) && !(out[1].isUpper() && out[1].isLetter())) {
        out[0] = english(out[0]);
    }
    // A promotion piece is translated apart from the first letter: exd8=D becomes exd8=Q.
    const qsizetype eq = out.indexOf(u'=');
    if (eq >= 0 && eq + 1 < out.size() && is_piece_letter(out[eq + 1])) out[eq + 1] = english(out[eq + 1]);
    return out;
}

// Even plies are White's. Starting at ply 23, Cf6 and e4 give "12... Cf6 13. e4": 23 / 2 + 1 is
// 12, and only a leading Black move needs the dotted number.
QString Export::move_line(const QStringList& sans, bool in_english, int start_ply)
{
    QStringList parts;
    for (qsizetype i = 0; i < sans.size(); ++i) {
        const int ply = start_ply + int(i);
        const QString san = in_english ? pgn_san(sans[i]) : sans[i];
        if (ply % 2 == 0) {
            parts << QStringLiteral("%1. %2").arg(ply / 2 + 1).arg(san);
        } else if (i == 0) {
            parts << QStringLiteral("%1... %2").arg(ply / 2 + 1).arg(san);
        } else {
            parts << san;
        }
    }
    return parts.join(u' ');
}

int Export::start_ply(const MatchRecord& record)
{
    if (record.start_fen.isEmpty()) return 0;
    const auto position = record.start_position();
    // A FEN that gives no position counts from ply 0, as does a negative ply.
    return position ? std::max(0, position->ply) : 0;
}

QPair<QString, QString> Export::names(const MatchRecord& r)
{
    const QString player = r.player_name.isEmpty() ? QStringLiteral("Jogador") : r.player_name;
    const QString opponent = r.opponent_name.isEmpty() ? QStringLiteral("Adversário") : r.opponent_name;
    // Any colour other than "b", including none, puts the player on White's side.
    if (r.human_color == u"b") return {opponent, player};
    return {player, opponent};
}

QString Export::result_tag(const MatchRecord& r)
{
    // Wins and losses are stored from the player's side, so a win with Black is "0-1".
    const bool black = r.human_color == u"b";
    if (r.result == u"win") return black ? QStringLiteral("0-1") : QStringLiteral("1-0");
    if (r.result == u"loss") return black ? QStringLiteral("1-0") : QStringLiteral("0-1");
    if (r.result == u"draw") return QStringLiteral("1/2-1/2");
    // A decided local game stores the winner's colour.
    if (r.human_color.isEmpty() && r.result == u"w") return QStringLiteral("1-0");
    if (r.human_color.isEmpty() && r.result == u"b") return QStringLiteral("0-1");
    // No recognised result: PGN's mark for an unfinished or unknown game.
    return QStringLiteral("*");
}

QString Export::date_text(const MatchRecord& r, qint64 now)
{
    return moment(r, now).toString(QStringLiteral("dd/MM/yyyy"));
}

QString Export::pgn_date(const MatchRecord& r, qint64 now)
{
    return moment(r, now).toString(QStringLiteral("yyyy.MM.dd"));
}

QString Export::file_stem(const MatchRecord& r, qint64 now)
{
    // Unlike the dates, this skips started_at and goes straight to now.
    const qint64 t = r.finished_at > 0 ? r.finished_at : now;
    return QStringLiteral("veldor_partida_") +
           QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd_HHmm"));
}

QString Export::tag_value(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"') {
            out += u'\\';
            out += c;
        } else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator) {
            // A space rather than nothing, so words on either side of a line break stay apart.
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

QString Export::text_of(const MatchRecord& r, const QStringList& sans, qint64 now)
{
    static const QHash<QString, QString> modes{
        {QStringLiteral("bot"), QStringLiteral("Contra o computador")},
        {QStringLiteral("casual"), QStringLiteral("Online casual")},
        {QStringLiteral("ranked"), QStringLiteral("Ranqueada")},
        {QStringLiteral("local"), QStringLiteral("Local")},
        {QStringLiteral("friend"), QStringLiteral("Amigo")},
        {QString::fromLatin1(MatchRecord::ROOM_MODE), QStringLiteral("Sala privada")},
    };
    static const QHash<QString, QString> words{{QStringLiteral("win"), QStringLiteral("Vitória")},
                                               {QStringLiteral("loss"), QStringLiteral("Derrota")},
                                               {QStringLiteral("draw"), QStringLiteral("Empate")}};
    const auto [white, black] = names(r);
    const QString tag = result_tag(r);
    const int first = start_ply(r);
    QStringList lines;
    lines << QStringLiteral("VELDOR RIVORU — PARTIDA DE %1").arg(date_text(r, now));
    // Passing both names in one call keeps a "%2" inside a name from being taken as a placeholder.
    lines << QStringLiteral("Brancas: %1   Pretas: %2").arg(white, black);
    // An unknown mode is shown as stored; an unknown result becomes a dash.
    lines << QStringLiteral("Modo: %1   Resultado: %2%3")
                 .arg(modes.value(r.mode, r.mode), words.value(r.result, QStringLiteral("—")),
                      r.result_reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.result_reason));
    if (!r.start_fen.isEmpty()) lines << QStringLiteral("Posição inicial (FEN): ") + r.start_fen;
    lines << QString();
    lines << QStringLiteral("LANCES (%1):").arg(sans.size());
    lines << move_line(sans, false, first);
    lines << QString();
    lines << QStringLiteral("PGN (para importar em outro programa):");
    lines << QStringLiteral("[Event \"VELDOR Rivoru\"]");
    lines << QStringLiteral("[Date \"%1\"]").arg(pgn_date(r, now));
    lines << QStringLiteral("[White \"%1\"]").arg(tag_value(white));
    lines << QStringLiteral("[Black \"%1\"]").arg(tag_value(black));
    lines << QStringLiteral("[Result \"%1\"]").arg(tag);
    // PGN readers assume the ordinary start unless SetUp and FEN say otherwise.
    if (!r.start_fen.isEmpty()) {
        lines << QStringLiteral("[SetUp \"1\"]");
        lines << QStringLiteral("[FEN \"%1\"]").arg(tag_value(r.start_fen));
    }
    lines << QString();
    // PGN movetext ends with the result, which must match the Result tag.
    lines << move_line(sans, true, first) + u' ' + tag;
    return lines.join(u'\n') + u'\n';
}

void ExportTarget::set_clipboard(const QString& text)
{
    if (QClipboard* board = QGuiApplication::clipboard()) board->setText(text);
}

void ExportTarget::reveal(const QString& path)
{
    // Headless runs have no file manager to show.
    if (QGuiApplication::platformName() == u"offscreen" || QGuiApplication::platformName() == u"minimal") return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// Called only when browser() is true, so a target that answers true has to override this.
void ExportTarget::download(const QByteArray&, const QString&, const QString&) {}

namespace {
// Not owned: a target must outlive its use here, or be cleared with set_target(nullptr) first.
ExportTarget* g_target = nullptr;
}

ExportTarget* Export::target()
{
    static ExportTarget desktop;
    return g_target ? g_target : &desktop;
}

void Export::set_target(ExportTarget* t)
{
    g_target = t;
}

QString Export::copy(const QString& text)
{
    target()->set_clipboard(text);
    return COPIED;
}

QString Export::_save_bytes(const QByteArray& bytes, const QString& name_in, const QString& type)
{
    // The stem is ours (file_stem); anything else is reduced to a plain name.
    QString name = name_in;
    // Checked before the branch below, so downloads and files both get a plain name.
    if (!platform::DataDir::is_plain_name(name)) {
        name = QStringLiteral("veldor_partida") + (type == u"image/png" ? QStringLiteral(".png") : QStringLiteral(".txt"));
    }
    if (target()->browser()) {
        target()->download(bytes, name, type);
        return QStringLiteral("Download iniciado: ") + name;
    }
    QString folder;
    for (const auto where : {QStandardPaths::DownloadLocation, QStandardPaths::DocumentsLocation,
                             QStandardPaths::PicturesLocation}) {
        // Qt may name a folder that does not exist, hence the second test.
        const QString candidate = QStandardPaths::writableLocation(where);
        if (!candidate.isEmpty() && QDir(candidate).exists()) {
            folder = candidate;
            break;
        }
    }
    if (folder.isEmpty()) folder = platform::DataDir::path();
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // Truncate replaces a file of the same name. A short write counts as failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        return QStringLiteral("Não foi possível salvar em ") + folder;
    }
    // Closing flushes the bytes before the file manager shows the file.
    file.close();
    target()->reveal(path);
    return QStringLiteral("Salvo em ") + QDir::toNativeSeparators(path);
}

QString Export::save_text(const QString& text, const QString& stem)
{
    // On Android text never reaches the file code, so stem goes unused there.
    if (target()->android()) {
        target()->set_clipboard(text);
        return ANDROID_COPIED;
    }
    return _save_bytes(text.toUtf8(), stem + QStringLiteral(".txt"), QStringLiteral("text/plain"));
}

QString Export::save_png(const QImage& image, const QString& stem)
{
    if (image.isNull()) return NO_IMAGE;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding in memory first lets files and downloads share one path, and a picture that cannot
    // be encoded leaves no file behind.
    if (!image.save(&buffer, "PNG")) return NO_IMAGE;
    return _save_bytes(bytes, stem + QStringLiteral(".png"), QStringLiteral("image/png"));
}

}  // namespace analysis
