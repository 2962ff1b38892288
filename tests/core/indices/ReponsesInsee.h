#pragma once
// Réponses du service des séries de l'INSEE écrites d'après son format
// (SDMX-ML « StructureSpecificData »), pour les essais.
#include "shell/Telechargeur.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>

// Fichier des indices de départ : des commentaires au milieu, un ICC manquant
// (2e trimestre 2025), un IRL de 2005 qui ne doit jamais bouger.
inline const QByteArray FichierEssai = "'Indices d'essai\r\n"
                                       "'Colonnes : trimestre / date ICC / ICC / date IRL / IRL 2005 / IRL 2008\r\n"
                                       "22026\t\t\t12/07/2026\t\t148.37\r\n"
                                       "12026\t\t\t16/04/2026\t\t146.60\r\n"
                                       "42025\t\t\t16/01/2026\t\t145.78\r\n"
                                       "32025\t\t\t16/10/2025\t\t145.77\r\n"
                                       "22025\t\t\t13/07/2025\t\t146.68\r\n"
                                       "12025\t28/06/2025\t2146\t16/04/2025\t\t145.47\r\n"
                                       "'Trimestres de la loi de 2005\r\n"
                                       "42007\t10/04/2008\t1445\t15/01/2008\t109.01\t\r\n";

struct ObsEssai
{
    QByteArray periode; // "2026-Q3"
    QByteArray valeur;  // "149.10"
    QByteArray dateJo;  // "2026-10-15" ou vide
};

// Une réponse avec le préfixe d'espace de noms donné ("message:"), les
// observations dans l'ordre donné et les attributs dans l'ordre habituel
// ou retourné.
inline QByteArray ReponseSdmx(const QByteArray &idbank, const QList<ObsEssai> &obs,
                              const QByteArray &prefixe = "message:", bool attributsRetournes = false)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + prefixe
                   + "StructureSpecificData xmlns:ss=\"http://www.sdmx.org/resources/sdmxml/schemas/v2_1/data/structurespecific\""
                     " xmlns:message=\"http://www.sdmx.org/resources/sdmxml/schemas/v2_1/message\""
                     " xmlns:m=\"http://www.sdmx.org/resources/sdmxml/schemas/v2_1/message\">\n<"
                   + prefixe + "Header><" + prefixe + "ID>essai</" + prefixe + "ID></" + prefixe + "Header>\n<"
                   + prefixe + "DataSet ss:dataScope=\"DataStructure\" ss:structureRef=\"INSEE_ESSAI\">\n"
                   + "<Series IDBANK=\"" + idbank + "\" FREQ=\"T\" TITLE_FR=\"Indice\" UNIT_MEASURE=\"SO\" DECIMALS=\"2\">\n";
    for (const ObsEssai &o : obs) {
        QList<QByteArray> attributs;
        attributs << "TIME_PERIOD=\"" + o.periode + "\"" << "OBS_VALUE=\"" + o.valeur + "\""
                  << "OBS_STATUS=\"A\"" << "OBS_QUAL=\"DEF\"";
        if (!o.dateJo.isEmpty())
            attributs << "DATE_JO=\"" + o.dateJo + "\"";
        if (attributsRetournes)
            std::reverse(attributs.begin(), attributs.end());
        x += "<Obs " + attributs.join(' ') + "/>\n";
    }
    x += "</Series>\n</" + prefixe + "DataSet>\n</" + prefixe + "StructureSpecificData>\n";
    return x;
}

// Réponses préparées par adresse ; une adresse inconnue ne rend rien (404).
class TelechargeurPrepare : public Telechargeur
{
public:
    QHash<QString, QByteArray> reponses;
    QStringList demandes;
    QByteArray telecharger(const QString &adresse, int *codeHttp, QString *erreur, qint64) override
    {
        demandes << adresse;
        if (codeHttp)
            *codeHttp = reponses.contains(adresse) ? 200 : 404;
        if (!reponses.contains(adresse) && erreur)
            *erreur = QStringLiteral("Réponse HTTP 404");
        return reponses.value(adresse);
    }
};
