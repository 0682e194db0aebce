/*
 * Lays out a stretching text field and a primary button in one row, all within the constructor,
 * and leaves three pointers for the caller to fill, connect and place.
 */
#include "social/friends_field_row.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>

#include "social/friends_box.h"
#include "social/friends_style.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"

namespace social {

FriendsFieldRow::FriendsFieldRow(const FriendsStyle& s, QWidget* parent, Names names,
                                 int max_length, const QString& placeholder,
                                 const QString& button_text)
{
    // The row belongs to `parent`, and the well, the field and the button hang below it. The
    // struct can therefore be a short-lived local: letting it go deletes no widget.
    row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(names.row));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(s.px(8));
    const QString kind = s.kind(QStringLiteral("campo"));
    auto* well = new FriendsBox(ui_kit::Kit::box(kind, s.art_scale(kind)), row);
    well->setFixedHeight(s.px(s.wide ? 50 : 46));
    auto* inner = new QHBoxLayout(well);
    inner->setContentsMargins(s.px(14), 0, s.px(14), 0);
    field = new QLineEdit(well);
    field->setObjectName(QString::fromLatin1(names.field));
    field->setMaxLength(max_length);
    field->setPlaceholderText(placeholder);
    field->setFrame(false);
    field->setFont(ui_kit::Kit::serif(s.px(16)));
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #f1e6c8; }"));
    QPalette pal = field->palette();
    // The style sheet colours the typed text; the placeholder takes its own colour from the
    // palette, partly see-through at alpha 190 of 255.
    pal.setColor(QPalette::PlaceholderText, QColor(0xa9, 0xb2, 0xa4, 190));
    field->setPalette(pal);
    inner->addWidget(field);
    line->addWidget(well, 1);
    button = s.button(button_text, true, false, {}, {}, row);
    button->setObjectName(QString::fromLatin1(names.button));
    button->setMinimumWidth(s.px(120));
    line->addWidget(button);
}

}  // namespace social
