/*
 * Builds a plain widget whose parent, if given, owns and deletes it.
 */
#include "xeque/party_screen.h"

namespace xeque {

PartyScreen::PartyScreen(QWidget* parent) : QWidget(parent)
{
}

PartyScreen::~PartyScreen() = default;

}  // namespace xeque
