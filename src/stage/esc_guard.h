#pragma once

#include <QObject>
#include <QPointer>

namespace stage {

class Stage;

// Node `EscGuard`: sees every Escape press of the stage's window before any widget does
// (an application event filter) and hands it to the stage's two-stage Escape handling.
class EscGuard : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "EscGuard";

    explicit EscGuard(Stage* stage);
    ~EscGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Stage> _stage;
};

}  // namespace stage
