/*
 * Supplies the bytes of the news feed from a file in the data folder. `read` looks at the disk on
 * each call and keeps nothing in memory, so an edit shows at the next request. Only when the file
 * is missing does it build the default feed, try to save it and return it.
 */
#include "standin/news_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "protocol/news.h"
#include "standin/log.h"
#include "standin/private_files.h"

namespace standin {

QByteArray NewsFile::default_feed()
{
    namespace news = protocol::news;
    // Converts the literals from UTF-8, which their accented letters need; an item given no label
    // or action carries both empty.
    const auto item = [](const char* id, QLatin1StringView kind, const char* title,
                         const char* body, const char* at, bool pinned, const char* label = "",
                         const char* action = "") {
        return news::Item{QString::fromUtf8(id),    kind,   QString::fromUtf8(title),
                          QString::fromUtf8(body),  QString::fromUtf8(at), pinned,
                          QString::fromUtf8(label), QString::fromUtf8(action)};
    };
    news::Feed feed;
    feed.items = {
        item("boas-vindas", news::UPDATE, "Bem-vindo ao VELDOR Rivoru",
             "O reino abriu os portões: enfrente os onze bots das ligas, jogue online e "
             "analise as suas partidas com o motor.",
             "2026-10-24T12:00:00Z", true),
        item("historico", news::UPDATE, "Histórico de partidas",
             "Todas as partidas terminadas aparecem no HISTÓRICO DE PARTIDAS, com filtros por "
             "modo. As de xadrez podem ser analisadas lance a lance.",
             "2026-10-20T12:00:00Z", false),
        item("ligas", news::NEWS, "Onze ligas, quatro ritmos",
             "Cada ritmo ranqueado (3, 5, 10 e 20 minutos) tem a sua própria liga e os seus "
             "pontos. Suba do Madeira ao Challenger!",
             "2026-10-18T12:00:00Z", false, "Ver ranking", "ranking"),
        item("torneio-inverno", news::CHAMPIONSHIP, "Torneio de inverno",
             "As inscrições abrem em breve. Fique de olho nas novidades.",
             "2026-10-15T12:00:00Z", false),
        item("suporte", news::EVENT, "Fale com a equipe",
             "Dúvidas, sugestões ou problemas com pagamentos? Fale com o suporte dentro do "
             "jogo.",
             "2026-10-10T12:00:00Z", false, "Falar com o suporte", "suporte"),
    };
    feed.banners = {QStringLiteral("ESTRATÉGIA PARA IR MAIS LONGE"),
                    QStringLiteral("ONZE LIGAS DO MADEIRA AO CHALLENGER"),
                    QStringLiteral("ANALISE AS SUAS PARTIDAS LANCE A LANCE")};
    // Indented, because the saved file is meant to be edited by hand.
    return QJsonDocument(news::write(feed)).toJson(QJsonDocument::Indented);
}

QByteArray NewsFile::read(const QString& data_dir)
{
    const QString path = QDir(data_dir).filePath(QString::fromLatin1(FILE_NAME));
    if (!QFileInfo::exists(path)) {
        private_folder(data_dir);
        QSaveFile out(path);
        const QByteArray feed = default_feed();
        // The chain stops at the first step that fails, and `owner_only` runs before any content
        // is written. Without `commit`, QSaveFile drops its temporary file, so a half-written feed
        // never appears under the real name.
        if (!out.open(QIODevice::WriteOnly) || !owner_only(out) || out.write(feed) != feed.size() ||
            !out.commit())
            qCWarning(standin_log) << "news: cannot write the default feed";
        // Returned even when saving failed; as long as the file is missing, the next request tries
        // to write it again.
        return feed;
    }
    QFile in(path);
    // A file of exactly `MAX_BYTES` still passes; one byte more gives an empty result.
    if (in.size() > MAX_BYTES || !in.open(QIODevice::ReadOnly)) {
        qCWarning(standin_log) << "news: feed file unreadable or too large";
        return {};
    }
    // Bounded again, since the file may grow between the size check and this read.
    return in.read(MAX_BYTES);
}

}  // namespace standin
