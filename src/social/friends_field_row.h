#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace ui_kit {
class ArtButton;
}

namespace social {

class FriendsStyle;

// One text field in the painted well with a primary button after it: the search row of the
// list and the input row of a conversation.
struct FriendsFieldRow {
    QWidget* row = nullptr;
    QLineEdit* field = nullptr;
    ui_kit::ArtButton* button = nullptr;

    struct Names {
        const char* row;
        const char* field;
        const char* button;
    };
    FriendsFieldRow(const FriendsStyle& s, QWidget* parent, Names names, int max_length,
                    const QString& placeholder, const QString& button_text);
};

}  // namespace social
