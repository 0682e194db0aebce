/*
 * Builds the rich text of one chat line and picks the panel colours for a game. line() hands the
 * record to parts(), which settles the name and its colour, then wraps the result in HTML. The
 * name and the message text go through toHtmlEscaped() on the way, because the finished string is
 * shown as markup.
 */
#include "social/party_chat_format.h"

namespace social {

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

QString hex(QRgb c)
{
    return QColor(c).name();
}

struct Parts {
    bool ally = false;
    bool emote = false;
    QString name;
    QRgb name_colour = 0;
    QString text;
};

Parts parts(const QJsonObject& r)
{
    Parts p;
    // A record with a missing or non-numeric from_seat gives -1, not 0, so it is not taken for the
    // player's own line.
    const bool own = r.value(QLatin1String("from_seat")).toInt(-1) == 0;
    p.ally = str(r, "to") == QLatin1String("ally");
    p.emote = !str(r, "emote").isEmpty();
    p.name = own ? QStringLiteral("Você") : str(r, "nickname");
    if (p.name.isEmpty()) p.name = QStringLiteral("?");
    p.name_colour = own      ? PartyChatFormat::OWN_NAME
                    : p.ally ? PartyChatFormat::ALLY
                             : PartyChatFormat::OTHER_NAME;
    p.text = str(r, "text");
    return p;
}

}  // namespace

PartyChatFormat::Theme PartyChatFormat::theme(const QString& game)
{
    if (game == QLatin1String("marcha"))
        return {QColor(0x3d1c57), QColor::fromRgbF(0.09f, 0.05f, 0.14f, 0.95f), QColor(0xd9a441),
                QColor(0xf3e6c8), QColor(0x261338)};
    return {QColor(0x6b1424), QColor::fromRgbF(0.16f, 0.04f, 0.06f, 0.95f), QColor(0xd9a441),
            QColor(0xf3e6c8), QColor(0x3a0e16)};
}

QString PartyChatFormat::line(const QJsonObject& record)
{
    const Parts p = parts(record);
    QString out;
    if (p.ally && !p.emote)
        out += QStringLiteral("<span style=\"color:%1\">[ALIADO]</span> ").arg(hex(ALLY));
    // One arg() call fills both places together, so a name that contains "%1" stays as typed.
    out += QStringLiteral("<b style=\"color:%1\">%2:</b> ")
               .arg(hex(p.name_colour), p.name.toHtmlEscaped());
    if (p.emote)
        out += QStringLiteral("<span style=\"color:%1\">“%2”</span>")
                   .arg(hex(EMOTE), p.text.toHtmlEscaped());
    else
        out += p.text.toHtmlEscaped();
    return out;
}

}  // namespace social
