#pragma once

#include <QObject>
#include <QString>

namespace web_content {

// The extra content download, node `ConteudoExtra`. Only browser builds download a pack;
// every other build carries all its content packaged, so it never starts and `ensure`
// answers at once that the content is there.
class ConteudoExtra : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ConteudoExtra";

    explicit ConteudoExtra(QObject* parent = nullptr);

    // Whether the named content ("XEQUE", "MARCHA REAL") is present.
    static bool ensure(const QString& what);

signals:
    void finished(bool ok);
};

}  // namespace web_content
