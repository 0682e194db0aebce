/*
 * Hands a table screen's depth and parent widget to the canvas layer.
 */
#include "party/party_screen.h"

namespace party {

PartyScreen::PartyScreen(QWidget* parent, int layer) : platform::CanvasLayer(layer, parent)
{
}

PartyScreen::~PartyScreen() = default;

}  // namespace party
