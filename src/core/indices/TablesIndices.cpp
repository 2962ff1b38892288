#include "TablesIndices.h"

#include "shell/Commun.h"
#include "shell/Dialogues.h"

#include <QFile>
#include <QStringList>

void TablesIndices::vider()
{
    m_nombre = 0;
    m_textind.fill(QString());
    m_datejo.fill(QDate());
    m_indice.fill(0);
    m_moyenne.fill(0);
    m_datejoirl.fill(QDate());
    m_irlA.fill(0);
    m_irl.fill(0);
}

TablesIndices::Resultat TablesIndices::lireFichier(const QString &chemin)
{
    vider();
    QFile f(chemin);
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return lireTexte(f.readAll());
}

TablesIndices::Resultat TablesIndices::lireTexte(const QByteArray &contenu)
{
    vider();
    Resultat r;
    r.lisible = true;
    // Un enregistrement finit à une fin de ligne ou à une virgule : une virgule
    // décimale coupe donc la ligne en deux.
    // Une marque d'ordre UTF-8, laissée par un éditeur de texte, ferait de la
    // première ligne une donnée illisible.
    const QByteArray bom("\xEF\xBB\xBF");
    QString texte = QString::fromLatin1(contenu.startsWith(bom) ? contenu.mid(bom.size()) : contenu);
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(u'\r', u'\n');
    texte.replace(u',', u'\n');
    const QStringList enregistrements = texte.split(u'\n');
    for (const QString &e : enregistrements) {
        if (e.isEmpty() || e.startsWith(u'\''))
            continue;
        if (m_nombre >= Capacite) {
            ++r.lignesEnTrop;
            continue;
        }
        const std::size_t p = idx(m_nombre);
        bool corrompue = false;
        // Champs séparés par des tabulations ; les champs 2 à 5 ne sont pris
        // que suivis d'une tabulation, le sixième est tout le reste.
        qsizetype tab = e.indexOf(u'\t');
        if (tab < 0) {
            corrompue = true;
        } else {
            m_textind[p] = e.left(tab);
            QString reste = e.mid(tab + 1);
            for (int champ = 2; champ <= 5; ++champ) {
                tab = reste.indexOf(u'\t');
                if (tab < 0)
                    break;
                const QString valeur = reste.left(tab);
                reste = reste.mid(tab + 1);
                if (champ == 2 || champ == 4) {
                    if (!valeur.isEmpty()) {
                        const QDate d = LireDate(valeur);
                        if (d.isValid())
                            (champ == 2 ? m_datejo : m_datejoirl)[p] = d;
                        else
                            corrompue = true;
                    }
                } else if (champ == 3) {
                    m_indice[p] = valeur.isEmpty() ? 0.0 : ValeurNombre(valeur);
                } else if (!valeur.isEmpty()) {
                    m_irlA[p] = ValeurNombre(valeur);
                }
                if (champ == 5 && !reste.isEmpty())
                    m_irl[p] = ValeurNombre(reste);
            }
        }
        if (corrompue)
            ++r.lignesCorrompues;
        ++m_nombre;
    }
    calculerMoyennes();
    return r;
}

void TablesIndices::calculerMoyennes()
{
    // Pas de moyenne du tout avec cinq entrées ou moins.
    if (m_nombre < 6)
        return;
    // Une moyenne dont un des quatre trimestres manque (valeur non publiée ou
    // pas encore relevée) est inconnue : compter ce trimestre pour 0 ferait
    // de la moyenne un quart de la vraie, et d'une révision un loyer multiplié.
    for (int p = 0; p <= m_nombre - 4; ++p) {
        const std::size_t i = idx(p);
        if (m_indice[i] != 0 && m_indice[i + 1] != 0 && m_indice[i + 2] != 0 && m_indice[i + 3] != 0)
            m_moyenne[i] = (m_indice[i] + m_indice[i + 1] + m_indice[i + 2] + m_indice[i + 3]) / 4;
    }
}

int TablesIndices::PositionTrimestre(const QString &cle) const
{
    for (int p = 0; p < m_nombre; ++p)
        if (m_textind[idx(p)] == cle)
            return p;
    return m_nombre;
}

int TablesIndices::PositionDernierPublie(const QDate &date, bool habitation) const
{
    for (int p = 0; p < m_nombre; ++p) {
        const std::size_t i = idx(p);
        if (habitation && m_datejoirl[i].isValid()) {
            if (date > m_datejoirl[i])
                return p;
        } else if (m_datejo[i].isValid() && date > m_datejo[i]) {
            return p;
        }
    }
    return m_nombre;
}

TablesIndices &TablesDuProgramme()
{
    static TablesIndices tables;
    return tables;
}

bool ChargerIndices(TablesIndices &tables, const QString &chemin, Dialogues &dialogues)
{
    const TablesIndices::Resultat r = tables.lireFichier(chemin);
    if (!r.lisible) {
        dialogues.message(TextesIndices::Introuvable, TextesIndices::TitreIntrouvable, Icone::Erreur);
        return false;
    }
    // Un message par ligne fautive ; les lignes au-delà de la capacité n'en font qu'un.
    for (int i = 0; i < r.lignesCorrompues; ++i)
        dialogues.message(TextesIndices::Corrompu, TextesIndices::TitreCorrompu, Icone::Erreur);
    if (r.lignesEnTrop > 0)
        dialogues.message(TextesIndices::Corrompu, TextesIndices::TitreCorrompu, Icone::Erreur);
    return true;
}

QString LibelleTrimestre(const QString &cle)
{
    if (cle.isEmpty())
        return {};
    QString prefixe;
    switch (cle[0].unicode()) {
    case u'1': prefixe = QStringLiteral("1er tr."); break;
    case u'2': prefixe = QStringLiteral("2è tr."); break;
    case u'3': prefixe = QStringLiteral("3è tr."); break;
    case u'4': prefixe = QStringLiteral("4è tr."); break;
    default: return cle; // clé inattendue : montrée telle quelle
    }
    return prefixe + u' ' + cle.mid(1);
}

QString TexteCopieIndices(const TablesIndices &t)
{
    const QStringList entetes = {QStringLiteral("Trimestre"),
                                 QStringLiteral("Indice Insee"),
                                 QStringLiteral("Moyenne des 4 derniers indices"),
                                 QStringLiteral("Date de parution au Journal Officiel"),
                                 QStringLiteral("Indice de référence des loyers"),
                                 QStringLiteral("Indice de référence des loyers>02/08"),
                                 QStringLiteral("Date de parution au Journal Officiel")};
    QString texte = entetes.join(u'\t') + u'\r';
    for (int p = 0; p < t.NombreIndices(); ++p) {
        QStringList c;
        c << LibelleTrimestre(t.textind(p));
        if (t.indice(p) != 0)
            c << TexteNombreGeneral(t.indice(p)) << TexteNombreGeneral(t.moyenne(p)) << TexteDate(t.Datejo(p));
        else
            c << QString() << QString() << QString();
        c << (t.irlA(p) != 0 ? TexteNombreGeneral(t.irlA(p)) : QString());
        c << (t.irl(p) != 0 ? TexteNombreGeneral(t.irl(p)) : QString());
        c << (t.irlA(p) != 0 || t.irl(p) != 0 ? TexteDate(t.DateJoIrl(p)) : QString());
        texte += c.join(u'\t') + u'\r';
    }
    return texte;
}
