#include "web_content/conteudo_extra.h"

namespace web_content {

ConteudoExtra::ConteudoExtra(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

bool ConteudoExtra::ensure(const QString& what)
{
    Q_UNUSED(what);
    return true;
}

}  // namespace web_content
