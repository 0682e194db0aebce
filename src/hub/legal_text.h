#pragma once

#include <QString>

namespace hub {

// The terms of use, the privacy policy and the contact paragraph, built in code and stamped
// with one update line. The account service sends ATUALIZADO as the accepted terms version
// with a new profile; the purchases page shows CONTATO in its refund hint.
class LegalText {
public:
    inline static constexpr char ATUALIZADO[] = "24 de outubro de 2026 · versão 3";
    inline static constexpr char CONTATO[] = "contato@veldor.com.br";

    // The contact paragraph for a given address (empty: the channel is not open yet).
    static QString contato(const QString& address);
    static QString contato() { return contato(QString::fromUtf8(CONTATO)); }
    static QString termos() { return termos(contato()); }
    static QString privacidade() { return privacidade(contato()); }
    // The texts with another contact paragraph (tests and an empty address).
    static QString termos(const QString& contact);
    static QString privacidade(const QString& contact);
};

}  // namespace hub
