#pragma once

#include <QByteArray>
#include <QImage>
#include <QPair>
#include <QString>
#include <QStringList>

#include "analysis/match_record.h"

namespace analysis {

// Where exported games go on this platform: the clipboard, the file manager, and whether the
// build is the Android one (text goes to the clipboard there) or the browser one (files are
// handed to the page as downloads). The desktop target is the default; tests set a fake.
class ExportTarget {
public:
    virtual ~ExportTarget() = default;
    virtual bool android() const { return false; }
    virtual bool browser() const { return false; }
    virtual void set_clipboard(const QString& text);
    // Shows a saved file in the system's file manager.
    virtual void reveal(const QString& path);
    // Browser builds: hands the bytes to the page as a download.
    virtual void download(const QByteArray& bytes, const QString& name, const QString& type);
};

// A game as text: a short Portuguese heading, the moves with Portuguese piece letters, and the
// same game as PGN with English letters for other chess programs. Class-level functions only.
//
// The moves are numbered from the record's real start: a game recorded from the middle with
// Black to move at move 12 begins "12... ", in the PGN as in the text, so the movetext agrees
// with its own FEN tag. Tag values are escaped, so a name with quotes or backslashes cannot
// break the header.
class Export {
public:
    // Portuguese SAN to English: Td1 -> Rd1, Cbd7 -> Nbd7, exd8=C+ -> exd8=N+.
    static QString pgn_san(const QString& san);
    static QString move_line(const QStringList& sans, bool english = false, int start_ply = 0);
    // The ply of the record's first move: 0 from the ordinary start, else from its FEN.
    static int start_ply(const MatchRecord& record);
    // White's name, then Black's.
    static QPair<QString, QString> names(const MatchRecord& record);
    static QString result_tag(const MatchRecord& record);
    static QString date_text(const MatchRecord& record, qint64 now);
    static QString pgn_date(const MatchRecord& record, qint64 now);
    static QString file_stem(const MatchRecord& record, qint64 now);
    // A PGN tag value: backslashes and quotes escaped, line breaks and other controls dropped.
    static QString tag_value(const QString& text);
    static QString text_of(const MatchRecord& record, const QStringList& sans, qint64 now);
    // Saves the text as UTF-8 in the first existing of Downloads, Documents and Pictures (else
    // the data folder); the message for the player.
    static QString save_text(const QString& text, const QString& stem);
    // Puts the text on the clipboard; the message for the player.
    static QString copy(const QString& text);
    // Saves a picture as stem + ".png"; the message for the player.
    static QString save_png(const QImage& image, const QString& stem);
    // The target in use (the desktop one unless one is set); null restores the default.
    static ExportTarget* target();
    static void set_target(ExportTarget* target);
    inline static const QString COPIED = QStringLiteral("Lances copiados. Cole num bloco de notas (Ctrl+V).");
    inline static const QString ANDROID_COPIED =
        QStringLiteral("Copiado! Cole onde quiser (WhatsApp, Lichess, Chess.com).");
    inline static const QString NO_IMAGE = QStringLiteral("Não foi possível capturar a tela.");

private:
    static QString _save_bytes(const QByteArray& bytes, const QString& name, const QString& type);
};

}  // namespace analysis
