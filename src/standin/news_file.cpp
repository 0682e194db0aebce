#include "standin/news_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "standin/log.h"

namespace standin {

QByteArray NewsFile::default_feed()
{
    const auto item = [](const char* id, const char* kind, const char* title, const char* body,
                         const char* at, bool pinned, const char* label = "", const char* action = "") {
        QJsonObject o{{QStringLiteral("id"), QString::fromUtf8(id)},
                      {QStringLiteral("kind"), QString::fromUtf8(kind)},
                      {QStringLiteral("title"), QString::fromUtf8(title)},
                      {QStringLiteral("body"), QString::fromUtf8(body)},
                      {QStringLiteral("published_at"), QString::fromUtf8(at)},
                      {QStringLiteral("pinned"), pinned}};
        if (*label) o.insert(QStringLiteral("button_label"), QString::fromUtf8(label));
        if (*action) o.insert(QStringLiteral("button_action"), QString::fromUtf8(action));
        return o;
    };
    const QJsonObject feed{
        {QStringLiteral("items"),
         QJsonArray{
             item("boas-vindas", "atualizacao", "Bem-vindo ao VELDOR Rivoru",
                  "O reino abriu os portões: enfrente os onze bots das ligas, jogue online e "
                  "analise as suas partidas com o motor.",
                  "2026-10-24T12:00:00Z", true),
             item("historico", "atualizacao", "Histórico de partidas",
                  "Todas as partidas terminadas aparecem no HISTÓRICO DE PARTIDAS, com filtros por "
                  "modo. As de xadrez podem ser analisadas lance a lance.",
                  "2026-10-20T12:00:00Z", false),
             item("ligas", "noticia", "Onze ligas, quatro ritmos",
                  "Cada ritmo ranqueado (3, 5, 10 e 20 minutos) tem a sua própria liga e os seus "
                  "pontos. Suba do Madeira ao Challenger!",
                  "2026-10-18T12:00:00Z", false, "Ver ranking", "ranking"),
             item("torneio-inverno", "campeonato", "Torneio de inverno",
                  "As inscrições abrem em breve. Fique de olho nas novidades.",
                  "2026-10-15T12:00:00Z", false),
             item("suporte", "evento", "Fale com a equipe",
                  "Dúvidas, sugestões ou problemas com pagamentos? Fale com o suporte dentro do "
                  "jogo.",
                  "2026-10-10T12:00:00Z", false, "Falar com o suporte", "suporte"),
         }},
        {QStringLiteral("banners"),
         QJsonArray{QStringLiteral("ESTRATÉGIA PARA IR MAIS LONGE"),
                    QStringLiteral("ONZE LIGAS DO MADEIRA AO CHALLENGER"),
                    QStringLiteral("ANALISE AS SUAS PARTIDAS LANCE A LANCE")}},
    };
    return QJsonDocument(feed).toJson(QJsonDocument::Indented);
}

QByteArray NewsFile::read(const QString& data_dir)
{
    const QString path = QDir(data_dir).filePath(QString::fromLatin1(FILE_NAME));
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(data_dir);
        QSaveFile out(path);
        const QByteArray feed = default_feed();
        if (!out.open(QIODevice::WriteOnly) || out.write(feed) != feed.size() || !out.commit())
            qCWarning(standin_log) << "news: cannot write the default feed";
        return feed;
    }
    QFile in(path);
    if (in.size() > MAX_BYTES || !in.open(QIODevice::ReadOnly)) {
        qCWarning(standin_log) << "news: feed file unreadable or too large";
        return {};
    }
    return in.read(MAX_BYTES);
}

}  // namespace standin
