#pragma once
// Fichier de simulation (*.vrn) décrit champ par champ, pour tous les essais
// qui écrivent des dossiers. Chaque champ a la valeur d'un petit dossier
// d'habitation ; un essai ne change que ce qui compte pour lui. Les listes
// d'années se comptent depuis les premières années du format, jamais depuis
// un nombre écrit dans l'essai.
#include "cases/FormatDossier.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <utility>

// Positions dans les listes d'années : celle des dates, celle de l'année de référence.
inline int PosAnnee(int annee)
{
    return annee - FormatDossier::PremiereAnnee;
}
inline int PosAnneeRef(int annee)
{
    return annee - FormatDossier::PremiereAnneeReference;
}

// Nombre écrit comme dans les fichiers : " 14 ", "-1 ".
inline QString N(int v)
{
    return v >= 0 ? u' ' + QString::number(v) + u' ' : QString::number(v) + u' ';
}
inline QByteArray Imprime(int v)
{
    return N(v).toLatin1();
}

// Lignes jointes par `fin`, la dernière comprise, en Windows-1252.
inline QByteArray Octets(const QStringList &lignes, const QString &fin = QStringLiteral("\r\n"))
{
    QStringEncoder e("windows-1252");
    return e.encode(lignes.join(fin) + fin);
}

struct DossierEssai {
    QString type = QStringLiteral("TYPE HABITATION"); // nul : fichier d'avant la ligne du type
    QDate debut{2005, 1, 1}, fin{2005, 3, 31};
    int source = 1, trimestre = 0, anneeReference = 2004;
    QDate signature{2005, 1, 1};
    int clause = 1, regleDate = 0, jourRevision = 1, moisRevision = 1;
    QString montant = QStringLiteral("500,00");
    int monnaie = 1;
    QDate instance{2005, 6, 1};
    QString revision = QStringLiteral("REVISION OUI"); // nul : fichier d'avant cette ligne
    QList<std::pair<QString, QString>> loyers;          // loyer réglé et sa monnaie, par ligne
    int nombre = -1;                                    // -1 : le nombre de loyers
    QString total = QStringLiteral("0,00"), monnaieTotal = QStringLiteral("€");
    QStringList apres; // lignes après le total (CLE=valeur), telles quelles

    static QStringList date(const QDate &d)
    {
        return {N(d.day() - 1), N(d.month() - 1), N(PosAnnee(d.year()))};
    }
    QStringList lignes() const
    {
        QStringList l{QStringLiteral("Simulation loyers")};
        if (!type.isNull())
            l << type;
        l << date(debut) << date(fin) << N(source) << N(trimestre) << N(PosAnneeRef(anneeReference))
          << date(signature) << N(clause) << N(regleDate) << N(jourRevision - 1) << N(moisRevision - 1)
          << montant << N(monnaie) << date(instance);
        if (!revision.isNull())
            l << revision;
        l << N(nombre < 0 ? static_cast<int>(loyers.size()) : nombre);
        for (const auto &[regle, monnaieRegle] : loyers)
            l << regle << monnaieRegle;
        l << total << monnaieTotal << apres;
        return l;
    }
    // Le fichier tel que le programme l'écrit : Windows-1252, fins de ligne CR LF.
    QByteArray octets() const { return Octets(lignes()); }
};
