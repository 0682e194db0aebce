#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/asset_locator.h"

class QAbstractButton;
class QDialog;
class QPushButton;

namespace stage {

// The illustrated face of the stage's leave confirmation on the desktop layout. The stage's
// plain dialog ("LeaveConfirmation") stays the single source of truth: this modal mirrors its
// question and button texts (a QMessageBox's text and accept/reject-role buttons, else the
// properties "text", "ok_text" and "cancel_text", else its children named TEXT_LABEL,
// CONFIRM_BUTTON and CANCEL_BUTTON)
// over its own art, moves the dialog off screen while it shows, and answers it with the
// dialog's own accept() / reject(), exactly as the dialog's buttons would. On the phone layout
// it stays hidden and the plain dialog answers.
class MedievalModal : public QWidget {
    Q_OBJECT

public:
    static inline constexpr char ART_PATH[] = "ui_v022/assets/modal_abandon.png";
    static inline constexpr QRect RED{48, 288, 307, 70};
    static inline constexpr QRect GREEN{374, 288, 311, 70};
    static constexpr double MAX_SCALE = 1.15;
    static constexpr int OFF_SCREEN = -20000;
    static inline constexpr char ABANDON_QUESTION[] = "Deseja abandonar a partida?";
    static inline constexpr char TEXT_LABEL[] = "LeaveText";
    static inline constexpr char CONFIRM_BUTTON[] = "LeaveConfirm";
    static inline constexpr char CANCEL_BUTTON[] = "LeaveCancel";

    explicit MedievalModal(QWidget* parent = nullptr,
                           platform::AssetLocator locator = platform::AssetLocator());

    void setup(QDialog* dialog, std::function<QString()> mode_fn);
    // Shows the modal while `active` and the dialog is visible; lays it out in the viewport.
    void sync(bool active, QSizeF viewport_size);

    // Title and body for the current mode and the dialog's text.
    static QString title_for(const QString& mode, const QString& text);
    static QStringList body_for(const QString& text);
    // The dialog's question and button texts (empty without a dialog).
    QString dialog_text() const;
    QString confirm_text() const;
    QString cancel_text() const;
    QString title() const;
    QStringList body() const;

    // Presses of the painted areas: confirm (red) and cancel (green).
    void press_ok();
    void press_cancel();

    double scale() const { return _k; }
    QSize art_size() const { return _art.isNull() ? QSize(733, 400) : _art.size(); }
    QString hover;
    QPushButton* ok_btn = nullptr;
    QPushButton* cancel_btn = nullptr;
    QPointer<QDialog> dialog;
    // The full-window dim behind the question (made by setup, beside the modal).
    QPointer<QWidget> dim;
    std::function<QString()> mode_of;

    // The largest size from `from` down to `to` at which `text` is at most `width` wide.
    static int fit_size(const QString& text, const QFont& base, int from, int to, double width);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _answer(bool confirm);
    QAbstractButton* _dialog_button(bool confirm) const;
    void _paint_title(QPainter& p) const;
    void _paint_body(QPainter& p) const;
    void _paint_button(QPainter& p, const QRect& area, const QString& label, const QColor& colour,
                       bool hovered) const;

    QImage _art;
    double _k = 1.0;
};

}  // namespace stage
