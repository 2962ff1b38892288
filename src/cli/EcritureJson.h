#pragma once
// Écriture directe d'un JSON compact, octet pour octet comme
// QJsonDocument::toJson(Compact) : mêmes échappements, UTF-8, sans espace.
// Les clés d'un objet s'écrivent dans l'ordre où on les donne : à l'appelant
// de les donner dans l'ordre alphabétique, celui de QJsonObject.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

class EcritureJson
{
public:
    QByteArray octets;

    void debutObjet() { separer(); octets += '{'; m_premier = true; }
    void finObjet() { octets += '}'; m_premier = false; }
    void debutTableau() { separer(); octets += '['; m_premier = true; }
    void finTableau() { octets += ']'; m_premier = false; }

    // Clé ASCII sans caractère à échapper.
    void cle(const char *nom)
    {
        separer();
        octets += '"';
        octets += nom;
        octets += "\":";
        m_apresCle = true;
    }

    void chaine(QStringView texte);
    void entier(qint64 v) { separer(); octets += QByteArray::number(v); }
    void booleen(bool v) { separer(); octets += v ? "true" : "false"; }
    void chaines(const QStringList &textes);

private:
    void separer()
    {
        if (m_apresCle)
            m_apresCle = false;
        else if (!m_premier)
            octets += ',';
        m_premier = false;
    }

    bool m_premier = true;
    bool m_apresCle = false;
};
