#pragma once

#include <QImage>
#include <QPushButton>

#include "ui_kit/kept_drawing.h"

class QPainter;

namespace hub {

// The account card over the painted plaque at the bottom left (`AccountCard`): two single
// lines, the title ("CONVIDADO" in gold for a guest, the nickname in cream when signed in)
// and the subtitle, right of the round avatar (`RefAccountAvatar`), which shows only for a
// signed-in account. It opens the account screen. Off the main page, over a wide page, it is
// fully transparent and lets clicks through (`set_kept(false)`).
class AccountCard : public QPushButton {
    Q_OBJECT

public:
    explicit AccountCard(QWidget* parent = nullptr);

    void set_texts(const QString& title, const QString& subtitle, bool logged);
    void set_logged(bool logged);
    QString title() const { return _title; }
    QString subtitle() const { return _subtitle; }
    bool logged() const { return _logged; }
    void set_avatar(const QImage& avatar);
    bool avatar_shown() const;
    void set_kept(bool kept);
    bool kept() const { return _kept; }
    // The title as drawn: one line, cut with "…" when too long.
    QString shown_title() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void _paint_card(QPainter& p) const;

    QString _title = QStringLiteral("CONVIDADO");
    QString _subtitle = QStringLiteral("ENTRAR / CRIAR CONTA");
    bool _logged = false;
    bool _kept = true;
    QImage _avatar;
    QWidget* _avatar_node = nullptr;
    ui_kit::KeptDrawing _drawing;
};

}  // namespace hub
