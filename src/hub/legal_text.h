#pragma once

#include <QString>

namespace hub {

// The terms of use, the privacy policy and the contact paragraph, built in code and stamped
// with one update line. The account service sends ATUALIZADO as the accepted terms version
// with a new profile. The contact address is a product setting (ProductSettings); CONTATO is
// only its default.
class LegalText {
public:
    inline static constexpr char ATUALIZADO[] = "24 de outubro de 2026 · versão 3";
    inline static constexpr char CONTATO[] = "contato@veldor.com.br";

    // The contact paragraph for a given address (empty: the channel is not open yet).
    static QString contato(const QString& address);
    // The texts with the contact paragraph of that address.
    static QString termos_for(const QString& address) { return termos(contato(address)); }
    static QString privacidade_for(const QString& address) { return privacidade(contato(address)); }
    // The texts with a given contact paragraph.
    static QString termos(const QString& contact);
    static QString privacidade(const QString& contact);
};

}  // namespace hub
