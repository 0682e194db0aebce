#include "party/party_screen.h"

namespace party {

PartyScreen::PartyScreen(QWidget* parent) : QWidget(parent)
{
}

PartyScreen::~PartyScreen() = default;

}  // namespace party
