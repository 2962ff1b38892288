#pragma once
// Petits outils communs aux tests de l'échéancier : un bail type, un calcul
// complet et la recherche d'une ligne par son libellé.
#include "schedule/Echeancier.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// Bail d'habitation en euros, 500 € par mois, révisé chaque 1er janvier
// avec le trimestre de référence 1 2010 nommé au bail.
inline DonneesBail BailType(const QDate &debut, const QDate &fin)
{
    DonneesBail b;
    b.TypeDeBail = TypeBail::Habitation;
    b.DateDebut = debut;
    b.DateFin = fin;
    b.ReferenceAuBail = true;
    b.TrimestreReference = 1;
    b.AnneeReference = 2010;
    b.DateSignature = debut;
    b.ClauseRevision = 1;
    b.PeriodiciteCommerciale = Periodicite::Triennale;
    b.RevisionsEffectuees = true;
    b.RevisionDateConvenue = true;
    b.JourRevision = 1;
    b.MoisRevision = 1;
    b.MontantOriginel = 500;
    b.MonnaieOriginelle = Monnaie::Euros;
    b.DateInstance = fin;
    return b;
}

struct Calcul
{
    Grille tempo;
    Grille sauve;
    ResultatEcheancier res;

    Calcul()
    {
        PreparerGrilleTempo(tempo);
        PreparerGrilleSauve(sauve);
    }

    // Largeur de texte simple et prévisible : 100 twips par caractère.
    void calculer(const DonneesBail &bail, const TablesIndices &tables)
    {
        res = CalculerTableauTempo(bail, tables, tempo, sauve,
                                   [](const QString &t) { return static_cast<int>(t.size()) * 100; });
    }

    // Numéro de la ligne qui porte ce libellé de période ; -1 sinon.
    int ligne(const QString &libelle) const
    {
        for (int r = 1; r < tempo.lignes(); ++r)
            if (tempo.texte(r, ColTempo::Periode) == libelle)
                return r;
        return -1;
    }

    QString texte(const QString &libelle, int colonne) const { return tempo.texte(ligne(libelle), colonne); }
};

inline TablesIndices Tables(const QByteArray &texte)
{
    TablesIndices t;
    t.lireTexte(texte);
    return t;
}

// Trimestres 1 2010 à 1 2014 : ICC, IRL (la valeur IRLA de 99,5 ne doit jamais
// servir après 2008) ; le 4e trimestre 2013 n'a pas encore d'IRL.
inline const QByteArray Indices2010 =
    "'trimestre\tdate JO ICC\tICC\tdate JO IRL\tIRL 2005\tIRL 2008\r\n"
    "12014\t10/07/2014\t1648\t15/04/2014\t99.5\t125.00\r\n"
    "42013\t10/04/2014\t1615\t15/01/2014\t\t\r\n"
    "32013\t10/01/2014\t1612\t15/10/2013\t99.5\t124.66\r\n"
    "22013\t10/10/2013\t1637\t15/07/2013\t99.5\t124.44\r\n"
    "12013\t10/07/2013\t1646\t15/04/2013\t99.5\t124.25\r\n"
    "42012\t10/04/2013\t1639\t15/01/2013\t99.5\t123.97\r\n"
    "32012\t10/01/2013\t1648\t15/10/2012\t99.5\t123.55\r\n"
    "22012\t10/10/2012\t1666\t15/07/2012\t99.5\t122.96\r\n"
    "12012\t10/07/2012\t1617\t15/04/2012\t99.5\t122.37\r\n"
    "42011\t10/04/2012\t1638\t15/01/2012\t99.5\t121.68\r\n"
    "32011\t10/01/2012\t1624\t15/10/2011\t99.5\t120.95\r\n"
    "22011\t10/10/2011\t1593\t15/07/2011\t99.5\t120.31\r\n"
    "12011\t10/07/2011\t1554\t15/04/2011\t99.5\t119.69\r\n"
    "42010\t10/04/2011\t1533\t15/01/2011\t99.5\t119.17\r\n"
    "32010\t10/01/2011\t1520\t15/10/2010\t99.5\t118.70\r\n"
    "22010\t10/10/2010\t1517\t15/07/2010\t99.5\t118.26\r\n"
    "12010\t10/07/2010\t1508\t15/04/2010\t99.5\t117.81\r\n";
