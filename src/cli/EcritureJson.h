#pragma once
// Écriture directe d'un JSON compact, octet pour octet comme
// QJsonDocument::toJson(Compact) : mêmes échappements, UTF-8, sans espace.
// Les clés d'un objet s'écrivent dans l'ordre où on les donne : à l'appelant
// de les donner dans l'ordre alphabétique, celui de QJsonObject.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>
#include <utility>

class EcritureJson
{
public:
    EcritureJson() = default;
    // Écrit dans la place d'un tampon déjà fait (son contenu est oublié) :
    // ses pages servent d'une écriture à l'autre.
    explicit EcritureJson(QByteArray &&tampon);

    // Les octets écrits jusqu'ici.
    QByteArray octets();
    // Une copie des octets écrits, à leur taille ; le tampon reste à l'écriture.
    QByteArray copie() const { return QByteArray(m_debut, m_o - m_debut); }
    // Rend le tampon, pour une autre écriture.
    QByteArray rendreTampon() { m_debut = m_o = m_fin = nullptr; return std::move(m_tampon); }
    // Prévoit la place de `n` octets de plus.
    void reserver(qsizetype n) { place(n); }

    void debutObjet() { separer(); ecrire('{'); m_premier = true; }
    void finObjet() { ecrire('}'); m_premier = false; }
    void debutTableau() { separer(); ecrire('['); m_premier = true; }
    void finTableau() { ecrire(']'); m_premier = false; }

    // Clé ASCII sans caractère à échapper.
    void cle(const char *nom)
    {
        separer();
        const qsizetype n = static_cast<qsizetype>(std::strlen(nom));
        char *o = place(n + 3);
        *o++ = '"';
        std::memcpy(o, nom, static_cast<std::size_t>(n));
        o += n;
        *o++ = '"';
        *o++ = ':';
        m_o = o;
        m_apresCle = true;
    }

    void chaine(QStringView texte);
    void entier(qint64 v) { ajouter(QByteArray::number(v)); }
    void booleen(bool v) { ajouter(v ? QByteArrayView("true") : QByteArrayView("false")); }
    void chaines(const QStringList &textes);
    void finDeLigne() { ecrire('\n'); }

private:
    // Les octets s'écrivent par pointeur dans un tampon agrandi d'un coup au besoin.
    char *place(qsizetype n)
    {
        if (m_fin - m_o < n)
            agrandir(n);
        return m_o;
    }
    void agrandir(qsizetype n);
    void ecrire(char c) { *place(1) = c; ++m_o; }
    void ajouter(QByteArrayView v)
    {
        separer();
        char *o = place(v.size());
        std::memcpy(o, v.data(), static_cast<std::size_t>(v.size()));
        m_o = o + v.size();
    }
    void separer()
    {
        if (m_apresCle)
            m_apresCle = false;
        else if (!m_premier)
            ecrire(',');
        m_premier = false;
    }

    QByteArray m_tampon;
    char *m_debut = nullptr;
    char *m_o = nullptr;
    char *m_fin = nullptr;
    bool m_premier = true;
    bool m_apresCle = false;
};
